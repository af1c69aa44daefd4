// Drawing on RGBA pictures: fills, soft discs, blending, export to 0xRRGGBB.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace quelb_tools {

namespace {

// Blending and export both pass values through here, because scaled or mixed colours may leave
// 0..1.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

uint32_t to_hex(Colour c) {
    // Clamping comes before rounding, so a channel cannot spill into its neighbour's bits: 1.2
    // becomes 255, and 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.0f)); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Gives 4 x 4 = 16 sample points per pixel, so edge alpha moves in steps of 1/16.
constexpr int SUBSAMPLES = 4;  // per axis, for edge coverage

}  // namespace

Colour rgb(uint32_t hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour scale(Colour c, float factor) {
    if (factor >= 1.0f) {
        // Brightening moves towards white so that saturated colours still gain light.
        float t = clamp01(factor - 1.0f);
        // A factor of 1.5 goes halfway to white, taking 0.2 to 0.6; 2 or more gives pure white.
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
}

Colour Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Pixels lie row by row. The cast comes before the multiplication so that the index is worked
    // out in size_t, not int.
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::blend(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Colour& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float a = clamp01(c.a);
    // Channels are stored unmultiplied, so each colour is weighted by its alpha and divided by the
    // total. Half-covering paint over a half-covered pixel gives 0.5 + 0.5 * 0.5 = 0.75, of which
    // the new colour makes up two thirds.
    float out_a = a + d.a * (1 - a);
    // Both layers are fully see-through here; returning early avoids dividing by zero below.
    if (out_a <= 0) {
        d = {};
        return;
    }
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out_a;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out_a;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out_a;
    d.a = out_a;
}

void Canvas::fill(Colour c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::fill_rect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) set(i, j, c);
}

void Canvas::disc(float cx, float cy, float radius, Colour c) {
    // The box reaches one pixel beyond the radius so that partly covered edge pixels are visited.
    // It may run off the canvas, since blend ignores outside positions.
    int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int inside = 0;
            for (int sy = 0; sy < SUBSAMPLES; sy++)
                for (int sx = 0; sx < SUBSAMPLES; sx++) {
                    float px = x + (sx + 0.5f) / SUBSAMPLES, py = y + (sy + 0.5f) / SUBSAMPLES;
                    float dx = px - cx, dy = py - cy;
                    if (dx * dx + dy * dy <= radius * radius) inside++;
                }
            if (inside == 0) continue;
            Colour k = c;
            // A pixel with 8 of 16 samples inside gets half of the colour's own alpha, which gives
            // the soft edge.
            k.a *= static_cast<float>(inside) / (SUBSAMPLES * SUBSAMPLES);
            blend(x, y, k);
        }
}

uint32_t Canvas::pixel(int x, int y) const {
    Colour c = at(x, y);
    if (c.a < 0.5f) return MASK_COLOUR;
    uint32_t hex = to_hex(c);
    // Without the nudge, opaque magenta would read as see-through; one step less red keeps it
    // visible.
    return hex == MASK_COLOUR ? 0xFE00FF : hex;
}

uint32_t Canvas::solid_pixel(int x, int y) const {
    Colour c = at(x, y);
    // Multiplying by alpha equals laying the pixel over black, so empty pixels come out black
    // instead of MASK_COLOUR.
    return to_hex({c.r * c.a, c.g * c.a, c.b * c.a, 1.0f});
}

void save_ppm(const Canvas& canvas, const std::string& path, int zoom) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << "P6\n" << canvas.width() * zoom << ' ' << canvas.height() * zoom << "\n255\n";
    for (int y = 0; y < canvas.height() * zoom; y++)
        for (int x = 0; x < canvas.width() * zoom; x++) {
            // Integer division repeats each canvas pixel: at zoom 3, output columns 0 to 2 all
            // show column 0. See-through pixels appear as MASK_COLOUR.
            uint32_t p = canvas.pixel(x / zoom, y / zoom);
            char bytes[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(bytes, 3);
        }
}

}  // namespace quelb_tools
