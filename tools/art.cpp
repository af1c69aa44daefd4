// The game's pictures, drawn by code: bricks, scenery, paddles, ball, capsules, blast, title.
#include "art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "font_glyphs.h"

namespace quelb_tools {

namespace {

constexpr float PI = 3.14159265f;

// A deterministic hash of integer coordinates, in 0..1.
float hash01(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise in 0..1: hashed lattice values, blended with an eased bilinear mix.
float value_noise(float x, float y, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash01(x0, y0, seed), b = hash01(x0 + 1, y0, seed);
    float c = hash01(x0, y0 + 1, seed), d = hash01(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Three octaves of value noise, coarse to fine.
float fbm(float x, float y, int seed) {
    return 0.55f * value_noise(x / 4, y / 4, seed) + 0.3f * value_noise(x / 2, y / 2, seed + 1) +
           0.15f * value_noise(x, y, seed + 2);
}

float smooth(float e0, float e1, float v) {
    float t = std::min(1.0f, std::max(0.0f, (v - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

Colour with_alpha(Colour c, float a) {
    c.a = a;
    return c;
}

// The breakable brick colours, types 1 to 7: warm to cool, all clearly apart.
constexpr std::array<uint32_t, 7> BRICK_COLOURS = {0xD82A36, 0xEE7018, 0xF2D22E, 0x46BE3E,
                                                   0x2EC2D2, 0x3A62E2, 0xB04ADC};

// A raised block: light from the top left, a one-pixel dark seam on the right and bottom
// so that neighbours stay apart, a soft gradient over the face.
void raised_block(Canvas& c, int x0, int y0, int w, int h, Colour base) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int dl = x, dt = y, dr = w - 2 - x, db = h - 2 - y;
            Colour k;
            if (x == w - 1 || y == h - 1) {
                k = scale(base, 0.32f);
            } else if (std::min(dl, dt) < 2 && std::min(dl, dt) <= std::min(dr, db)) {
                k = scale(base, std::min(dl, dt) == 0 ? 1.55f : 1.28f);
            } else if (std::min(dr, db) < 2) {
                k = scale(base, std::min(dr, db) == 0 ? 0.55f : 0.74f);
            } else {
                float gy = static_cast<float>(y) / h;
                k = scale(base, 1.08f - 0.2f * gy);
            }
            c.set(x0 + x, y0 + y, k);
        }
}

void rivet(Canvas& c, int x, int y, Colour base) {
    c.set(x, y, scale(base, 1.6f));
    c.set(x + 1, y, scale(base, 1.2f));
    c.set(x, y + 1, scale(base, 1.1f));
    c.set(x + 1, y + 1, scale(base, 0.45f));
}

void breakable_brick(Canvas& c, int x0, Colour base) {
    raised_block(c, x0, 0, BRICK_W, BRICK_H, base);
    // A soft gloss streak down the lit side, fading towards the middle.
    for (int y = 3; y < 14; y++) {
        float t = static_cast<float>(y - 3) / 11.0f;
        c.set(x0 + 3, y, scale(base, 1.3f - 0.25f * t));
        c.set(x0 + 4, y, scale(base, 1.15f - 0.12f * t));
    }
}

void solid_brick(Canvas& c, int x0) {
    Colour steel = rgb(0x8A93A3);
    raised_block(c, x0, 0, BRICK_W, BRICK_H, steel);
    // Brushed metal: faint diagonal sheen bands over the face.
    for (int y = 2; y < BRICK_H - 3; y++)
        for (int x = 2; x < BRICK_W - 3; x++) {
            float band = std::sin((x + y * 0.5f) * 0.55f) * 0.5f + 0.5f;
            float grain = hash01(x, y, 7) * 0.06f;
            c.set(x0 + x, y, scale(steel, 0.86f + 0.22f * band + grain));
        }
    Colour dark = scale(steel, 0.5f);
    for (int x = 3; x < BRICK_W - 4; x++) c.set(x0 + x, 15, dark);  // plate seam
    for (int x = 3; x < BRICK_W - 4; x++) c.set(x0 + x, 16, scale(steel, 1.3f));
    rivet(c, x0 + 3, 4, steel);
    rivet(c, x0 + 10, 4, steel);
    rivet(c, x0 + 3, 25, steel);
    rivet(c, x0 + 10, 25, steel);
}

// The armoured brick and the frames of its rebuilding: `stage` 0 is complete, 3 the first
// frame (the bare core in a glow).
void armoured_brick(Canvas& c, int x0, int stage) {
    Colour core = rgb(0x7A3C22);
    Colour gold = rgb(0xD2A238);
    raised_block(c, x0, 0, BRICK_W, BRICK_H, core);
    // Checker-plate texture on the core.
    for (int y = 4; y < BRICK_H - 5; y++)
        for (int x = 4; x < BRICK_W - 5; x++)
            if ((x + y) % 4 == 0) c.set(x0 + x, y, scale(core, 1.25f));
    // The frame is welded on hot and cools to gold in the last frame.
    const float heat[4] = {0.0f, 0.45f, 0.7f, 0.0f};
    Colour metal = mix(gold, rgb(0xFF5A20), heat[stage]);
    auto frame_px = [&](int x, int y, float f) { c.set(x0 + x, y, scale(metal, f)); };
    bool top = stage <= 2, sides = stage <= 1, strap = stage <= 1, rivets = stage == 0;
    if (top) {
        for (int x = 0; x < BRICK_W - 1; x++) {
            frame_px(x, 0, 1.5f);
            frame_px(x, 1, 1.15f);
            frame_px(x, 2, 0.8f);
            frame_px(x, BRICK_H - 4, 1.2f);
            frame_px(x, BRICK_H - 3, 0.95f);
            frame_px(x, BRICK_H - 2, 0.6f);
        }
    }
    if (sides) {
        for (int y = 0; y < BRICK_H - 1; y++) {
            frame_px(0, y, 1.5f);
            frame_px(1, y, 1.1f);
            frame_px(2, y, 0.8f);
            frame_px(BRICK_W - 4, y, 1.15f);
            frame_px(BRICK_W - 3, y, 0.9f);
            frame_px(BRICK_W - 2, y, 0.6f);
        }
    }
    if (strap) {
        for (int x = 0; x < BRICK_W - 1; x++) {
            frame_px(x, 14, 1.3f);
            frame_px(x, 15, 1.0f);
            frame_px(x, 16, 0.9f);
            frame_px(x, 17, 0.6f);
        }
    }
    if (rivets) {
        rivet(c, x0 + 4, 5, gold);
        rivet(c, x0 + 9, 5, gold);
        rivet(c, x0 + 4, 24, gold);
        rivet(c, x0 + 9, 24, gold);
    }
    if (stage == 3) {
        // The first rebuild frame: the bare core still glowing from the hit.
        for (int y = 0; y < BRICK_H - 1; y++)
            for (int x = 0; x < BRICK_W - 1; x++) {
                float dx = (x - 7.0f) / 8.0f, dy = (y - 15.0f) / 16.0f;
                float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                Colour k = c.at(x0 + x, y);
                c.set(x0 + x, y, mix(k, rgb(0xFFE7A0), glow * 0.8f));
            }
    }
    if (stage >= 1 && stage <= 2) {
        // Sparks where the metal is being welded on.
        for (int i = 0; i < 6; i++) {
            int x = 2 + static_cast<int>(hash01(i, stage, 3) * 11);
            int y = 2 + static_cast<int>(hash01(i, stage, 4) * 27);
            c.set(x0 + x, y, rgb(0xFFF6C8));
        }
    }
}

void crystal_brick(Canvas& c, int x0) {
    Colour ice = rgb(0x9FE6F2);
    raised_block(c, x0, 0, BRICK_W, BRICK_H, scale(ice, 0.8f));
    for (int y = 2; y < BRICK_H - 3; y++)
        for (int x = 2; x < BRICK_W - 3; x++) {
            // Facets: planes split along the diagonals, each with its own light.
            float u = static_cast<float>(x) / (BRICK_W - 4), v = static_cast<float>(y) / (BRICK_H - 4);
            int facet = (u > v ? 1 : 0) + (u + v > 1 ? 2 : 0);
            const float light[4] = {1.25f, 0.95f, 0.8f, 0.62f};
            c.set(x0 + x, y, scale(ice, light[facet]));
        }
}

void obsidian_brick(Canvas& c, int x0) {
    Colour stone = rgb(0x4A2E6E);
    raised_block(c, x0, 0, BRICK_W, BRICK_H, stone);
    for (int i = 0; i < 7; i++) {
        int x = 3 + static_cast<int>(hash01(i, 1, 11) * 9);
        int y = 3 + static_cast<int>(hash01(i, 2, 11) * 25);
        c.set(x0 + x, y, rgb(0xE8C8FF));
    }
}

void pearl_brick(Canvas& c, int x0) {
    Colour pearl = rgb(0xE6E1D6);
    raised_block(c, x0, 0, BRICK_W, BRICK_H, pearl);
    for (int y = 2; y < BRICK_H - 3; y++)
        for (int x = 2; x < BRICK_W - 3; x++) {
            float sheen = std::sin(y * 0.35f + x * 0.2f) * 0.5f + 0.5f;
            c.set(x0 + x, y, mix(scale(pearl, 0.9f), rgb(0xF4D8E8), sheen * 0.5f));
        }
}

// Backdrop patterns, each periodic over a 32 x 32 tile; dark so that the play reads on top.
Colour backdrop_pattern(int theme, int x, int y) {
    switch (theme) {
        case 0: {  // blue panels with a bevelled seam
            Colour base = rgb(0x101A36);
            if (x == 0 || y == 0) return scale(base, 0.55f);
            if (x == 1 || y == 1) return scale(base, 1.25f);
            float d = std::hypot(x - 16.0f, y - 16.0f);
            float dot = d < 2.2f ? 0.35f : 0.0f;
            return mix(scale(base, 1.0f - 0.12f * (y / 32.0f)), rgb(0x2A4C8C), dot);
        }
        case 1: {  // violet diamonds
            Colour base = rgb(0x22123A);
            int d = std::abs(x - 16) + std::abs(y - 16);
            if (d == 16) return scale(base, 1.45f);
            if (d == 15) return scale(base, 0.6f);
            return scale(base, d < 16 ? 1.0f - 0.015f * (16 - d) : 0.78f + 0.01f * (32 - d));
        }
        case 2: {  // green circuit board
            Colour base = rgb(0x0C2418);
            Colour trace = rgb(0x1F5A38);
            Colour pad = rgb(0x3C8A5A);
            bool on = (y == 8) || (x == 20 && y >= 8 && y <= 24) || (y == 24 && x >= 20) ||
                      (x == 6 && (y >= 24 || y <= 8)) || (y == 24 && x <= 6);
            float dpad = std::hypot(x - 20.0f, y - 16.0f);
            if (dpad <= 2.5f) return dpad <= 1.0f ? base : pad;
            if (on) return trace;
            float grain = hash01(x, y, 21) * 0.08f;
            return scale(base, 0.95f + grain);
        }
        default: {  // carbon-fibre weave with a warm tint
            Colour base = rgb(0x2A2024);
            int cx = x / 4, cy = y / 4, ix = x % 4, iy = y % 4;
            bool across = (cx + cy) % 2 == 0;
            float along = across ? (iy + 0.5f) / 4 : (ix + 0.5f) / 4;
            float light = 0.7f + 0.45f * std::sin(along * PI);
            if ((across ? ix : iy) == 3) light *= 0.8f;
            return scale(base, light);
        }
    }
}

// Wall profile across a 32-pixel tile; row 0 faces the outside, row 31 the field.
Colour wall_profile(int y) {
    Colour metal = rgb(0x5A6478);
    if (y < 2) return scale(metal, 0.35f);
    if (y < 4) return scale(metal, 0.6f);
    if (y < 27) {
        float t = (y - 4) / 23.0f;
        return scale(metal, 1.12f - 0.35f * t);
    }
    if (y < 29) return scale(metal, 1.45f);
    if (y < 30) return scale(metal, 0.9f);
    return scale(metal, 0.3f);
}

void wall_tile(Canvas& c, int x0, int y0, int variant, bool lower) {
    Colour metal = rgb(0x5A6478);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            int py = lower ? TILE - 1 - y : y;  // the lower wall faces the field with its top
            Colour k = wall_profile(py);
            if (py >= 4 && py < 27) {
                if (x == 0) k = scale(k, 0.55f);
                if (x == 1) k = scale(k, 1.2f);
            }
            c.set(x0 + x, y0 + y, k);
        }
    auto at = [&](int x, int py, Colour k) { c.set(x0 + x, y0 + (lower ? TILE - 1 - py : py), k); };
    switch (variant) {
        case 0:  // plain plate with two rivets
            for (int py : {9, 20}) {
                at(7, py, scale(metal, 1.7f));
                at(8, py, scale(metal, 1.2f));
                at(7, py + 1, scale(metal, 1.1f));
                at(8, py + 1, scale(metal, 0.4f));
                at(24, py, scale(metal, 1.7f));
                at(25, py, scale(metal, 1.2f));
                at(24, py + 1, scale(metal, 1.1f));
                at(25, py + 1, scale(metal, 0.4f));
            }
            break;
        case 1:  // vent slots
            for (int x = 6; x < 28; x += 4)
                for (int py = 9; py < 22; py++) {
                    at(x, py, scale(metal, 0.25f));
                    at(x + 1, py, scale(metal, 0.4f));
                    at(x + 2, py, scale(metal, 1.3f));
                }
            break;
        default:  // a warning light in a bezel
            for (int py = 8; py < 24; py++)
                for (int x = 8; x < 24; x++) {
                    float d = std::hypot(x - 15.5f, py - 15.5f);
                    if (d < 6.0f) {
                        float glow = 1.0f - d / 6.0f;
                        at(x, py, mix(rgb(0x8A1E10), rgb(0xFFB050), glow * glow));
                    } else if (d < 7.5f) {
                        at(x, py, scale(metal, d < 6.8f ? 0.35f : 1.35f));
                    }
                }
            break;
    }
}

Colour ball_shade(float nx, float ny, Colour base) {
    // nx, ny: position on the disc, -1..1. Light from the top left, a sharp highlight.
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    float lx = -0.5f, ly = -0.6f, lz = 0.62f;
    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    float hx = lx, hy = ly, hz = lz + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float shine = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f);
    Colour k = scale(base, 0.42f + 0.75f * diffuse);  // the shaded side stays visible on dark ground
    return mix(k, rgb(0xFFFFFF), std::min(1.0f, shine * 1.2f));
}

void shaded_ball(Canvas& c, float cx, float cy, float r, Colour base) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); y++)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); x++) {
            float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            if (nx * nx + ny * ny > 1.0f) continue;
            c.set(x, y, ball_shade(nx, ny, base));
        }
}

void glyph(Canvas& c, int code, int x0, int y0, Colour ink, int zoom = 1) {
    auto rows = glyph_rows(code);
    for (int y = 0; y < GLYPH_SIZE; y++)
        for (int x = 0; x < GLYPH_SIZE; x++)
            if (rows[y] & (0x80 >> x)) c.fill_rect(x0 + x * zoom, y0 + y * zoom, zoom, zoom, ink);
}

// A glyph with a one-pixel dark drop shadow, so it reads on any colour.
void shadowed_glyph(Canvas& c, int code, int x0, int y0, Colour ink, Colour shadow) {
    glyph(c, code, x0 + 1, y0 + 1, shadow);
    glyph(c, code, x0, y0, ink);
}

// Inside test for a rounded rectangle with corner radius r.
bool in_round_rect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = std::min(std::max(x, x0 + r), x1 - r);
    float cy = std::min(std::max(y, y0 + r), y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

}  // namespace

Canvas make_ball(bool double_score) {
    Canvas c(BALL_SIZE, BALL_SIZE);
    if (double_score) {
        // A golden ball with a warm halo ring, so doubled scoring shows at a glance.
        for (int y = 0; y < BALL_SIZE; y++)
            for (int x = 0; x < BALL_SIZE; x++) {
                float d = std::hypot(x + 0.5f - 8, y + 0.5f - 8);
                if (d > 6.2f && d <= 7.9f) c.set(x, y, mix(rgb(0xFF8A00), rgb(0xFFE060), 7.9f - d > 0.9f ? 0.7f : 0.0f));
            }
        shaded_ball(c, 8, 8, 6.0f, rgb(0xF2C030));
    } else {
        shaded_ball(c, 8, 8, 7.5f, rgb(0xC8D4E8));
    }
    return c;
}

Canvas make_brick_sheet() {
    Canvas c(BRICK_W * BRICK_IMAGES, BRICK_H);
    for (int k = 0; k < 7; k++) breakable_brick(c, k * BRICK_W, rgb(BRICK_COLOURS[k]));
    solid_brick(c, 7 * BRICK_W);
    for (int stage = 0; stage < 4; stage++) armoured_brick(c, (8 + stage) * BRICK_W, stage);
    crystal_brick(c, 12 * BRICK_W);
    obsidian_brick(c, 13 * BRICK_W);
    pearl_brick(c, 14 * BRICK_W);
    return c;
}

Canvas make_backdrop_tiles() {
    Canvas c(2 * TILE, BACKDROP_THEMES * TILE);
    for (int theme = 0; theme < BACKDROP_THEMES; theme++)
        for (int y = 0; y < TILE; y++)
            for (int x = 0; x < TILE; x++) {
                Colour k = backdrop_pattern(theme, x, y);
                c.set(x, theme * TILE + y, k);
                // The top tile lies under the upper wall: the same pattern in its shadow.
                float t = 1.0f - static_cast<float>(y) / TILE;
                c.set(TILE + x, theme * TILE + y, scale(k, 1.0f - 0.7f * t * t));
            }
    return c;
}

Canvas make_wall_tiles() {
    Canvas c(WALL_VARIANTS * TILE, 2 * TILE);
    for (int v = 0; v < WALL_VARIANTS; v++) {
        wall_tile(c, v * TILE, 0, v, false);
        wall_tile(c, v * TILE, TILE, v, true);
    }
    return c;
}

Canvas make_barrier_segment() {
    Canvas c(BRICK_W, BRICK_H);
    for (int y = 0; y < BRICK_H; y++)
        for (int x = 0; x < BRICK_W; x++) {
            // A plasma column: a bright core across x, a ripple down y that repeats every
            // 16 rows so that the stacked segments join without a seam.
            float across = 1.0f - std::abs(x - 7.5f) / 8.0f;
            float ripple = 0.5f + 0.5f * std::sin(2 * PI * (y + x * 0.5f) / 16.0f);
            float heat = across * across * (0.65f + 0.35f * ripple);
            Colour k = mix(rgb(0x5A0A04), rgb(0xFF7A1E), std::min(1.0f, heat * 1.3f));
            k = mix(k, rgb(0xFFF0B0), smooth(0.75f, 1.0f, heat));
            if (x == 0 || x == BRICK_W - 1) k = rgb(0x2A2E38);
            if (x == 1 || x == BRICK_W - 2) k = rgb(0x6A7284);
            c.set(x, y, k);
        }
    return c;
}

Canvas make_paddle(int mode) {
    int h = mode == 1 ? BROAD_PADDLE_H : PADDLE_H;
    Canvas c(PADDLE_W, h);
    const uint32_t body[4] = {0xA8B8D0, 0xD8B040, 0x58C840, 0x8A8E9A};
    Colour base = rgb(body[mode]);
    Colour cap = rgb(mode == 2 ? 0x2E7A22 : 0xD83A2A);
    int body_w = mode == 3 ? 6 : PADDLE_W;  // the laser paddle leaves room for its guns
    for (int y = 0; y < h; y++)
        for (int x = 0; x < body_w; x++) {
            if (!in_round_rect(x + 0.5f, y + 0.5f, 0, 0, static_cast<float>(body_w), static_cast<float>(h), 3.5f))
                continue;
            // A cylinder lit from the left.
            float u = (x + 0.5f) / body_w;
            float light = 0.55f + 0.75f * std::sin(PI * std::min(1.0f, u * 1.15f));
            bool end = y < 5 || y >= h - 5;
            Colour k = scale(end ? cap : base, light);
            if (y == 5 || y == h - 6) k = scale(base, 0.35f);
            c.set(x, y, k);
        }
    if (mode == 1) {
        // Broad: extra bands mark the extension joints.
        for (int y : {20, 21, 42, 43})
            for (int x = 0; x < PADDLE_W; x++)
                if (c.at(x, y).a > 0) c.set(x, y, scale(rgb(0x8A5A10), 0.9f + 0.1f * x));
    }
    if (mode == 2) {
        // Glue: a coat of slime on the striking face, runs of it sagging down into drops,
        // and bubbles in the body.
        for (int y = 6; y < h - 6; y++) {
            c.set(6, y, rgb(0x7ADC4A));
            c.set(7, y, rgb(0x5AB636));
        }
        const int runs[3][2] = {{8, 4}, {15, 6}, {21, 3}};  // first row, length
        for (const auto& run : runs) {
            for (int y = run[0]; y < run[0] + run[1]; y++) c.set(7, y, rgb(0xB4FF84));
            int drop = run[0] + run[1];
            c.set(6, drop, rgb(0xB4FF84));
            c.set(7, drop, rgb(0xE8FFD0));
            c.set(6, drop + 1, rgb(0x4A9E2C));
            c.set(7, drop + 1, rgb(0x6AC846));
        }
        for (int y = 8; y < h - 8; y += 4) {
            c.set(2 + (y % 8 == 0 ? 1 : 0), y, rgb(0xD8FFB8));
            c.set(2 + (y % 8 == 0 ? 1 : 0), y + 1, rgb(0x3E8A26));
        }
    }
    if (mode == 3) {
        // Laser: a cannon in the middle, where the shot leaves (rows 14 to 17), and two
        // cooling fins.
        for (int y = 12; y < 20; y++)
            for (int x = 3; x < PADDLE_W; x++) {
                bool rim = y == 12 || y == 19;
                float light = y < 15 ? 1.25f : (y < 17 ? 1.0f : 0.7f);
                c.set(x, y, rim ? rgb(0x2A2E38) : scale(rgb(0x9AA0B0), light));
            }
        for (int y = 14; y < 18; y++) c.set(7, y, mix(rgb(0xFF2A10), rgb(0xFFD0A0), y == 15 || y == 16 ? 0.6f : 0.0f));
        for (int fy : {7, 24}) {
            for (int x = 4; x < PADDLE_W - 1; x++) {
                c.set(x, fy, rgb(0xB8BCC8));
                c.set(x, fy + 1, rgb(0x4A4E5A));
            }
        }
    }
    return c;
}

Canvas make_capsule(int kind, int phase) {
    Canvas c(BRICK_W, BRICK_H);
    const uint32_t colours[CAPSULE_KINDS] = {0x3A62E2, 0x46BE3E, 0xE0362F, 0x2EC2D2, 0xB04ADC, 0x4A4A52, 0xE8B422};
    Colour base = rgb(colours[kind]);
    if (phase == 1) base = scale(base, 1.5f);  // the blink: the capsule lights up
    for (int y = 0; y < BRICK_H; y++)
        for (int x = 0; x < BRICK_W; x++) {
            if (!in_round_rect(x + 0.5f, y + 0.5f, 1, 3, 15, 29, 6.5f)) continue;
            float u = (x + 0.5f - 1) / 14.0f;
            float light = 0.5f + 0.8f * std::sin(PI * std::min(1.0f, u * 1.1f));
            Colour k = scale(base, light);
            if (y == 3 || y == 28) k = scale(base, 0.5f);
            c.set(x, y, k);
        }
    // A light band round the middle carries the letter or icon.
    Colour band = rgb(0xF4F4F8);
    Colour ink = kind == 5 ? rgb(0xFF3A2A) : scale(rgb(colours[kind]), 0.55f);
    for (int y = 10; y < 22; y++)
        for (int x = 2; x < 14; x++) c.set(x, y, scale(band, y == 10 ? 1.0f : (y == 21 ? 0.7f : 0.95f)));
    switch (kind) {
        case 0: shadowed_glyph(c, 'B', 4, 12, ink, rgb(0xB8BCC8)); break;
        case 1: shadowed_glyph(c, 'G', 4, 12, ink, rgb(0xB8BCC8)); break;
        case 2: shadowed_glyph(c, 'L', 4, 12, ink, rgb(0xB8BCC8)); break;
        case 3: shaded_ball(c, 8, 16, 4.0f, scale(rgb(0x8AA4C8), 0.9f)); break;
        case 4:
            shaded_ball(c, 5, 13.5f, 2.6f, rgb(0x8A6AB8));
            shaded_ball(c, 11, 13.5f, 2.6f, rgb(0x8A6AB8));
            shaded_ball(c, 8, 18.5f, 2.6f, rgb(0x8A6AB8));
            break;
        case 5:
            shaded_ball(c, 7.5f, 17, 4.0f, rgb(0x3A3A42));
            c.set(10, 12, rgb(0xA08050));
            c.set(11, 11, rgb(0xFFD040));
            c.set(12, 11, phase == 1 ? rgb(0xFFFFFF) : rgb(0xFF6A2A));
            break;
        default:
            shadowed_glyph(c, '2', 4, 12, rgb(0xC88A00), rgb(0xB8BCC8));
            break;
    }
    return c;
}

Canvas make_blast(int frame) {
    Canvas c(BLAST_SIZE, BLAST_SIZE);
    // Radius and heat per frame: a flash that swells into a fireball, cools, and breaks up
    // into smoke. The noise is sampled in coordinates that grow with the ball, so its puffs
    // keep their places from frame to frame.
    const float radius[BLAST_FRAMES] = {9, 15, 21, 25, 27.5f, 29, 30, 30.5f};
    const float heat_of[BLAST_FRAMES] = {1.35f, 1.25f, 1.1f, 0.92f, 0.72f, 0.52f, 0.34f, 0.2f};
    const float holes[BLAST_FRAMES] = {0, 0, 0, 0, 0.1f, 0.3f, 0.52f, 0.72f};
    float r = radius[frame];
    for (int y = 0; y < BLAST_SIZE; y++)
        for (int x = 0; x < BLAST_SIZE; x++) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float u = dx / r * 12 + 40, v = dy / r * 12 + 40;
            float d = std::sqrt(dx * dx + dy * dy) / r + (fbm(u, v, 1) - 0.5f) * 0.55f;
            if (d > 1.0f) continue;
            // Holes open from the rim inwards as the blast fades.
            if (fbm(u * 1.3f, v * 1.3f, 2) < holes[frame] * (0.55f + 0.6f * d)) continue;
            float heat = std::pow(1.0f - d, 0.6f) * heat_of[frame] + (fbm(u * 2, v * 2, 3) - 0.5f) * 0.35f;
            Colour k;
            if (heat > 0.9f) k = mix(rgb(0xFFE890), rgb(0xFFFFF4), std::min(1.0f, (heat - 0.9f) / 0.3f));
            else if (heat > 0.62f) k = mix(rgb(0xFF9A24), rgb(0xFFE890), (heat - 0.62f) / 0.28f);
            else if (heat > 0.38f) k = mix(rgb(0xC8300E), rgb(0xFF9A24), (heat - 0.38f) / 0.24f);
            else if (heat > 0.18f) k = mix(rgb(0x5A2A22), rgb(0xC8300E), (heat - 0.18f) / 0.2f);
            else k = mix(rgb(0x2E2A2C), rgb(0x5A2A22), std::max(0.0f, heat) / 0.18f);
            c.set(x, y, k);
        }
    return c;
}

Canvas make_laser_shot() {
    Canvas c(LASER_SHOT_W, LASER_SHOT_H);
    for (int x = 0; x < LASER_SHOT_W; x++) {
        float fade = std::min(1.0f, (x + 1) / 6.0f);  // a tail that thins out behind the bolt
        c.set(x, 0, with_alpha(rgb(0xC01808), fade > 0.5f ? 1.0f : 0.0f));
        c.set(x, 1, mix(rgb(0xFF3A20), rgb(0xFFF0E0), fade));
        c.set(x, 2, mix(rgb(0xFF3A20), rgb(0xFFC0A0), fade));
        c.set(x, 3, with_alpha(rgb(0x801008), fade > 0.5f ? 1.0f : 0.0f));
    }
    return c;
}

Canvas make_life_icon() {
    // A spare paddle in miniature, narrower than the 5 pixels between icons so that a row of
    // them reads as a countable rack of paddles.
    Canvas c(LIFE_ICON_W, LIFE_ICON_H);
    Colour body = rgb(0xA8B8D0), cap = rgb(0xD83A2A);
    for (int y = 0; y < LIFE_ICON_H; y++)
        for (int x = 0; x < LIFE_ICON_W; x++) {
            if (!in_round_rect(x + 0.5f, y + 0.5f, 0, 0, LIFE_ICON_W, LIFE_ICON_H, 2.0f)) continue;
            float light = 0.55f + 0.75f * std::sin(PI * std::min(1.0f, (x + 0.5f) / LIFE_ICON_W * 1.15f));
            bool end = y < 3 || y >= LIFE_ICON_H - 3;
            c.set(x, y, scale(end ? cap : body, light));
        }
    return c;
}

Canvas make_title() {
    Canvas c(TITLE_W, TITLE_H);
    // "QUELB" set in small raised blocks, one block per font pixel, each row of blocks in
    // the colour of one breakable brick type.
    const char* word = "QUELB";
    constexpr int BLOCK = 6;
    constexpr int LETTER_GAP = 6;
    int letter_w = 7 * BLOCK;
    int total = 5 * letter_w + 4 * LETTER_GAP;
    int left = 120 - total / 2;  // centred on screen x 320 when drawn at x 200
    int top = 10;
    // Every block of the word, by its top-left corner.
    auto each_block = [&](auto draw) {
        for (int i = 0; i < 5; i++) {
            auto rows = glyph_rows(word[i]);
            for (int y = 0; y < 7; y++)
                for (int x = 0; x < 7; x++)
                    if (rows[y] & (0x80 >> x))
                        draw(left + i * (letter_w + LETTER_GAP) + x * BLOCK, top + y * BLOCK, y);
        }
    };
    // Every drop shadow first, then the blocks.
    each_block([&](int bx, int by, int) { c.fill_rect(bx + 3, by + 3, BLOCK, BLOCK, rgb(0x05050A)); });
    each_block([&](int bx, int by, int row) { raised_block(c, bx, by, BLOCK, BLOCK, rgb(BRICK_COLOURS[row])); });
    // A chrome rail under the name, reflecting the brick colours, and a ball racing along
    // it with a fading trail.
    int rail_y = top + 7 * BLOCK + 8;
    int rail_left = left - 2, rail_right = left + total + 2;
    for (int x = rail_left; x < rail_right; x++) {
        float u = static_cast<float>(x - rail_left) / (rail_right - rail_left);
        Colour tint = rgb(BRICK_COLOURS[std::min(6, static_cast<int>(u * 7))]);
        const float light[5] = {1.6f, 1.25f, 0.9f, 0.6f, 0.35f};
        for (int j = 0; j < 5; j++) c.set(x, rail_y + j, scale(mix(rgb(0x9AA4B8), tint, 0.35f), light[j]));
    }
    for (int j = 0; j < 5; j++) {
        c.set(rail_left, rail_y + j, rgb(0x20242C));
        c.set(rail_right - 1, rail_y + j, rgb(0x20242C));
    }
    float ball_x = static_cast<float>(left + total - 30), ball_y = static_cast<float>(rail_y + 16);
    for (int i = 6; i >= 1; i--) {
        float fade = 1.0f - i / 7.0f;
        c.disc(ball_x - i * 11.0f, ball_y, 4.5f * fade + 1.0f, with_alpha(mix(rgb(0x1A2A5A), rgb(0x9AB8F0), fade), 1.0f));
    }
    shaded_ball(c, ball_x, ball_y, 6.5f, rgb(0xC8D4E8));
    // The plate on which the version label stands (the title screen prints it at x 242,
    // y 40 of this picture in grey 0x686868).
    for (int y = 35; y < 53; y++)
        for (int x = 238; x < 278; x++) {
            Colour k = rgb(0x14161E);
            if (y == 35 || x == 238) k = rgb(0x5A6478);
            else if (y == 52 || x == 277) k = rgb(0x0A0A0E);
            else if (y == 36 || x == 239) k = rgb(0x2A303C);
            c.set(x, y, k);
        }
    for (int x : {240, 275})
        for (int y : {37, 50}) c.set(x, y, rgb(0x7A8498));
    // The way to the menu and the help page, quiet under "Click to start" at the foot of the
    // screen; the rest of the picture down there is see-through, over the table and the set.
    const int hint_w = static_cast<int>(std::strlen(TITLE_HINT)) * GLYPH_SIZE;
    for (int i = 0; TITLE_HINT[i]; i++)
        glyph(c, TITLE_HINT[i], TITLE_HINT_CENTRE_X - hint_w / 2 + i * GLYPH_SIZE, TITLE_HINT_Y, rgb(0x707070));
    return c;
}

Canvas make_spare() {
    Canvas c(BALL_SIZE, BALL_SIZE);
    c.fill(rgb(0x202020));
    return c;
}

}  // namespace quelb_tools
