// Puts the pictures, palette, font and sounds at the indices the game reads them from.
#include "catalogue.h"

#include <cstdio>
#include <stdexcept>

#include "art.h"
#include "sounds.h"

namespace quelb_tools {

namespace {

std::string indexed_name(int index, const std::string& name) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    return prefix + name;
}

// 256 colours: black, a 6 x 6 x 6 colour cube, then a grey ramp. No image uses it (all are
// 32-bit), but the game installs it at start-up.
std::vector<uint32_t> palette_colours() {
    std::vector<uint32_t> colours{0x000000};
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                colours.push_back(static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51)));
    while (colours.size() < 256) {
        uint32_t v = static_cast<uint32_t>((colours.size() - 217) * 255 / 38);
        colours.push_back(v << 16 | v << 8 | v);
    }
    return colours;
}

}  // namespace

std::vector<Picture> catalogue_pictures() {
    std::vector<Picture> p;
    p.push_back({INDEX_BALL, "BALL", make_ball(false)});
    p.push_back({INDEX_BALL_DOUBLE, "BALL_DOUBLE", make_ball(true)});
    p.push_back({INDEX_BACKDROP_TILES, "BACKDROP_TILES", make_backdrop_tiles()});
    p.push_back({INDEX_WALL_TILES, "WALL_TILES", make_wall_tiles()});
    p.push_back({INDEX_BRICK_SHEET, "BRICK_SHEET", make_brick_sheet()});
    p.push_back({INDEX_BARRIER_SEGMENT, "BARRIER_SEGMENT", make_barrier_segment()});
    const char* paddles[] = {"PADDLE_NORMAL", "PADDLE_BROAD", "PADDLE_GLUE", "PADDLE_LASER"};
    for (int m = 0; m < PADDLE_MODES; m++) p.push_back({INDEX_FIRST_PADDLE + m, paddles[m], make_paddle(m)});
    const char* capsules[] = {"BROAD", "GLUE", "LASER", "EXTRA_BALL", "TRIPLE_BALL", "BOMB", "DOUBLE"};
    for (int k = 0; k < CAPSULE_KINDS; k++)
        for (int phase = 0; phase < 2; phase++)
            p.push_back({INDEX_FIRST_CAPSULE + 2 * k + phase,
                         std::string("CAPSULE_") + capsules[k] + (phase ? "_B" : "_A"), make_capsule(k, phase)});
    for (int f = 0; f < BLAST_FRAMES; f++)
        p.push_back({INDEX_FIRST_BLAST + f, "BLAST_" + std::to_string(f + 1), make_blast(f)});
    p.push_back({INDEX_LASER_SHOT, "LASER_SHOT", make_laser_shot()});
    p.push_back({INDEX_LIFE_ICON, "LIFE_ICON", make_life_icon()});
    p.push_back({INDEX_TITLE, "TITLE", make_title()});
    for (int i : SPARE_INDICES) p.push_back({i, "SPARE", make_spare()});
    return p;
}

std::vector<DataObject> build_catalogue() {
    std::vector<DataObject> objects(CATALOGUE_SIZE);
    for (const Picture& picture : catalogue_pictures()) {
        // Sheets are copied with blit and never show a mask; sprites keep theirs.
        bool sheet = picture.index >= INDEX_BACKDROP_TILES && picture.index <= INDEX_BARRIER_SEGMENT;
        objects[picture.index] = {ID_BITMAP, indexed_name(picture.index, picture.name),
                                  bitmap_body(picture.canvas, !sheet)};
    }
    objects[INDEX_PALETTE] = {ID_PALETTE, indexed_name(INDEX_PALETTE, "PALETTE"), palette_body(palette_colours())};
    objects[INDEX_FONT] = {ID_FONT, indexed_name(INDEX_FONT, "FONT"), font_body()};
    std::vector<Sound> sounds = make_sounds();
    for (size_t i = 0; i < sounds.size(); i++) {
        int index = INDEX_FIRST_SOUND + static_cast<int>(i);
        objects[index] = {ID_SAMPLE, indexed_name(index, sounds[i].name), sample_body(sounds[i].samples, SOUND_RATE)};
    }
    for (int i = 0; i < CATALOGUE_SIZE; i++)
        if (objects[i].type == 0) throw std::logic_error("catalogue index " + std::to_string(i) + " is empty");
    return objects;
}

}  // namespace quelb_tools
