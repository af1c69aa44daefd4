// The desktop icons: every size square with see-through rounded corners and an opaque middle,
// and the PNG file holds the canvas pixel for pixel.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "icon.h"
#include "png_file.h"
#include "support/temp_dir.h"

namespace {

using quelb_tools::Canvas;
using quelb_tools::Colour;

TEST(DesktopIcon, EverySizeHasClearCornersAndAnOpaqueMiddle) {
    for (int size : quelb_tools::ICON_SIZES) {
        SCOPED_TRACE(size);
        Canvas icon = quelb_tools::make_icon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(icon.at(x, y).a, 0.0f);
        // Walks the middle half of the central row and column; for size 48 that is pixels 12 to
        // 35.
        for (int i = size / 4; i < size - size / 4; i++) {
            EXPECT_FLOAT_EQ(icon.at(i, size / 2).a, 1.0f) << "x " << i;
            EXPECT_FLOAT_EQ(icon.at(size / 2, i).a, 1.0f) << "y " << i;
        }
    }
}

// Rounds to the nearest byte, so 0.5 becomes 128, where a plain cast would cut 127.5 down to 127.
png_byte byte_of(float v) { return static_cast<png_byte>(std::lround(v * 255.0f)); }

TEST(DesktopIcon, PngFileHoldsTheCanvas) {
    TempWorkDir dir;
    Canvas icon = quelb_tools::make_icon(48);
    quelb_tools::save_png(icon, "icon.png");

    // libpng's simplified interface wants the structure zeroed and its version set before reading
    // begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "icon.png")) << image.message;
    ASSERT_EQ(image.width, 48u);
    ASSERT_EQ(image.height, 48u);
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: 48 * 48 * 4 is
    // 9216 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            Colour c = icon.at(x, y);
            const png_byte* p = &pixels[(y * 48 + x) * 4];
            ASSERT_EQ(p[3], byte_of(c.a)) << x << "," << y;
            // The colour of a fully transparent pixel cannot be seen, so only its alpha is
            // compared.
            if (p[3] == 0) continue;
            ASSERT_EQ(p[0], byte_of(c.r)) << x << "," << y;
            ASSERT_EQ(p[1], byte_of(c.g)) << x << "," << y;
            ASSERT_EQ(p[2], byte_of(c.b)) << x << "," << y;
        }
}

TEST(DesktopIcon, UnwritablePathIsReported) {
    TempWorkDir dir;
    // The scratch folder has no such subfolder, so the file cannot be created, and save_png must
    // throw rather than return quietly.
    EXPECT_THROW(quelb_tools::save_png(quelb_tools::make_icon(48), "no/such/folder/icon.png"), std::runtime_error);
}

}  // namespace
