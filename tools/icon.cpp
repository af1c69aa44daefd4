// The desktop icon: the field's corner drawn at the game's own scale, then resampled.
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "art.h"

namespace quelb_tools {

namespace {

constexpr int SCENE = 64;            // the composed corner, in game pixels
// A fraction, so the rounding looks alike at each size: 0.14 of 48 pixels is a radius of 6.72.
constexpr float CORNER_RADIUS = 0.14f;  // of the icon's side

// Bricks of the right half: two columns of two, by brick type.
constexpr int BRICK_TYPES[2][2] = {{1, 5}, {3, 6}};

void draw(Canvas& target, const Canvas& art, int art_x, int art_y, int w, int h, int x, int y) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) target.blend(x + i, y + j, art.at(art_x + i, art_y + j));
}

// Painted back to front: the backdrop tiles first, then bricks, paddle and ball over them, so the
// order of the draw calls decides what covers what.
Canvas compose_scene() {
    Canvas scene(SCENE, SCENE);
    Canvas backdrop = make_backdrop_tiles();
    for (int y = 0; y < SCENE; y += TILE)
        for (int x = 0; x < SCENE; x += TILE) draw(scene, backdrop, 0, 0, TILE, TILE, x, y);
    Canvas bricks = make_brick_sheet();
    // The first index of BRICK_TYPES is the column, so type 1 sits above 5 and 3 above 6. Types
    // count from 1 but the sheet from 0: type 5 is cut out at x = 4 * BRICK_W.
    for (int col = 0; col < 2; col++)
        for (int row = 0; row < 2; row++)
            draw(scene, bricks, (BRICK_TYPES[col][row] - 1) * BRICK_W, 0, BRICK_W, BRICK_H,
                 SCENE / 2 + col * BRICK_W, row * BRICK_H);
    draw(scene, make_paddle(0), 0, 0, PADDLE_W, PADDLE_H, 3, (SCENE - PADDLE_H) / 2);
    draw(scene, make_ball(false), 0, 0, BALL_SIZE, BALL_SIZE, 14, 20);
    return scene;
}

// Area-average resampling with premultiplied alpha: whole multiples stay crisp pixel art,
// other sizes are smooth.
Canvas resample(const Canvas& source, int size) {
    Canvas out(size, size);
    // One step serves both axes, so the source must be square. From 64 pixels, size 48 gives 1.333
    // source pixels per icon pixel and size 128 gives 0.5.
    double step = static_cast<double>(source.width()) / size;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            double x0 = x * step, x1 = (x + 1) * step, y0 = y * step, y1 = (y + 1) * step;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = static_cast<int>(y0); sy < y1; sy++)
                for (int sx = static_cast<int>(x0); sx < x1; sx++) {
                    // The overlap of this source pixel with the icon pixel's footprint. At size
                    // 48, x = 1 spans 1.333 to 2.667, so columns 1 and 2 each weigh 0.667 across.
                    double w = (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0)) *
                               (std::min<double>(sy + 1, y1) - std::max<double>(sy, y0));
                    Colour c = source.at(sx, sy);
                    // Weighting colour by alpha keeps the hidden colour of clear pixels from
                    // tinting the edges.
                    r += c.r * c.a * w;
                    g += c.g * c.a * w;
                    b += c.b * c.a * w;
                    a += c.a * w;
                    area += w;
                }
            // Nothing visible here, and r / a below would divide by zero.
            if (a <= 0) continue;
            out.set(x, y, {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
                           static_cast<float>(a / area)});
        }
    return out;
}

// Share of the pixel inside the rounded square, from 4 x 4 samples.
float rounded_coverage(int x, int y, int size) {
    float radius = CORNER_RADIUS * size;
    int inside = 0;
    for (int sy = 0; sy < 4; sy++)
        for (int sx = 0; sx < 4; sx++) {
            float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
            // Distance to the square inset by the radius, zero along the straight sides, so only
            // the corners are cut.
            float dx = std::max({radius - px, 0.0f, px - (size - radius)});
            float dy = std::max({radius - py, 0.0f, py - (size - radius)});
            if (dx * dx + dy * dy <= radius * radius) inside++;
        }
    return inside / 16.0f;
}

}  // namespace

Canvas make_icon(int size) {
    // The mask comes after resampling, so the corner's curve is smoothed at the icon's own
    // resolution.
    Canvas icon = resample(compose_scene(), size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            Colour c = icon.at(x, y);
            c.a *= rounded_coverage(x, y, size);
            icon.set(x, y, c);
        }
    return icon;
}

}  // namespace quelb_tools

namespace quelb_tools {

std::string window_icon_source(int size) {
    const Canvas icon = make_icon(size);
    char line[64];
    std::string out = "// Made by make_resources --window-icon from the game's art: the window's icon.\n"
                      "#include \"display/window_identity.h\"\n\nconst unsigned long quelb_window_icon[] = {\n";
    // Width and height lead the array, so size 48 gives 2 + 48 * 48 = 2306 entries.
    std::snprintf(line, sizeof line, "    %d, %d,\n", size, size);
    out += line;
    for (int y = 0; y < size; y++) {
        out += "   ";
        for (int x = 0; x < size; x++) {
            const uint32_t c = icon.pixel(x, y);
            // Alpha is written as either 00 or FF: 0x123456 becomes 0xFF123456, while the mask
            // colour becomes 0.
            std::snprintf(line, sizeof line, " 0x%08X,", c == MASK_COLOUR ? 0u : 0xFF000000u | c);
            out += line;
        }
        out += "\n";
    }
    out += "};\n";
    return out;
}

}  // namespace quelb_tools
