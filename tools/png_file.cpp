// RGBA PNG output through libpng; the same canvas always gives the same bytes.
#include "png_file.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace quelb_tools {

namespace {

png_byte channel(float v) { return static_cast<png_byte>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); }

// libpng reports a failure by longjmp to here, so nothing in this function lives across it but
// libpng's own records.
bool write_png(FILE* out, int width, int height, const png_byte* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) png_write_row(png, rows + static_cast<size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void save_png(const Canvas& canvas, const std::string& path) {
    std::vector<png_byte> rows(static_cast<size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++) {
            Colour c = canvas.at(x, y);
            png_byte* p = &rows[(static_cast<size_t>(y) * canvas.width() + x) * 4];
            bool clear = channel(c.a) == 0;  // see-through pixels all alike, whatever colour they had
            p[0] = clear ? 0 : channel(c.r);
            p[1] = clear ? 0 : channel(c.g);
            p[2] = clear ? 0 : channel(c.b);
            p[3] = channel(c.a);
        }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path);
    bool written = write_png(out, canvas.width(), canvas.height(), rows.data());
    if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

}  // namespace quelb_tools
