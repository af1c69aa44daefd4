// A small RGBA picture with the drawing operations the art makers need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelb_tools {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1 each; a == 0 is see-through
};

Colour rgb(uint32_t hex);                      // 0xRRGGBB, opaque
Colour mix(Colour a, Colour b, float t);       // a at t = 0, b at t = 1
Colour scale(Colour c, float factor);          // brighter (> 1) or darker (< 1), alpha kept

// Every 32-bit sprite uses this as its see-through colour.
constexpr uint32_t MASK_COLOUR = 0xFF00FF;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Colour at(int x, int y) const;
    void set(int x, int y, Colour c);            // ignored outside
    void blend(int x, int y, Colour c);          // c over the pixel, by c.a

    void fill(Colour c);
    void fill_rect(int x, int y, int w, int h, Colour c);
    // Blends a filled disc with soft edge (anti-aliased coverage).
    void disc(float cx, float cy, float radius, Colour c);

    // Pixels as 0xRRGGBB; pixels less than half covered become MASK_COLOUR, and an opaque
    // pixel that would land exactly on MASK_COLOUR is nudged off it.
    uint32_t pixel(int x, int y) const;
    // Pixels as opaque 0xRRGGBB for sheets that are copied without a mask.
    uint32_t solid_pixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// A PPM picture of `canvas` enlarged `zoom` times, for looking at the art.
void save_ppm(const Canvas& canvas, const std::string& path, int zoom);

}  // namespace quelb_tools
