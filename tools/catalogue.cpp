// Puts the pictures, palette, font and sounds at the indices the game reads them from.
#include "catalogue.h"

#include <cstdio>
#include <stdexcept>

#include "art.h"
#include "sounds.h"

namespace quelb_tools {

namespace {

std::string indexed_name(int index) {
    char prefix[8];
    // Zero padding makes names sort by index, so 7 gives "007_" and comes before "010_". The order
    // and the buffer size both count on small indices; three digits fit with room to spare.
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    return prefix + std::string(RESOURCE_CATALOGUE[index].name);
}

// 256 colours: black, a 6 x 6 x 6 colour cube, then a grey ramp. No image uses it (all are
// 32-bit), but the game installs it at start-up.
std::vector<uint32_t> palette_colours() {
    // Index 0 is black on its own, and the cube's first entry repeats it at index 1. The cube
    // therefore fills 1 to 216.
    std::vector<uint32_t> colours{0x000000};
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                colours.push_back(static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51)));
    while (colours.size() < 256) {
        // The ramp starts when 217 colours exist and spreads 39 greys over 217 to 255: the first
        // is 0, the next 255 / 38 = 6, and the last 38 * 255 / 38 = 255.
        uint32_t v = static_cast<uint32_t>((colours.size() - 217) * 255 / 38);
        colours.push_back(v << 16 | v << 8 | v);
    }
    return colours;
}

Canvas make_picture(int index) {
    // Tested before the index ranges, so an entry marked spare gets the filler wherever it lies.
    if (RESOURCE_CATALOGUE[index].use == USE_SPARE) return make_spare();
    // The paddles fill the indices up to the first capsule, and the offset is the mode that
    // make_paddle takes, so their order in the catalogue must match.
    if (index >= OBJ_PADDLE_FIRST && index < OBJ_CAPSULE_FIRST) return make_paddle(index - OBJ_PADDLE_FIRST);
    if (index >= OBJ_CAPSULE_FIRST && index < OBJ_CAPSULE_FIRST + 2 * CAPSULE_KINDS) {
        const int k = index - OBJ_CAPSULE_FIRST;
        // Each kind takes two neighbouring indices, one per phase: offset 5 is kind 2, phase 1.
        return make_capsule(k / 2, k % 2);
    }
    if (index >= OBJ_BLAST_FIRST && index <= OBJ_BLAST_LAST) return make_blast(index - OBJ_BLAST_FIRST);
    switch (index) {
        case OBJ_BALL: return make_ball(false);
        case OBJ_BALL_DOUBLE: return make_ball(true);
        case OBJ_BACKDROP_TILES: return make_backdrop_tiles();
        case OBJ_WALL_TILES: return make_wall_tiles();
        case OBJ_BRICK_SHEET: return make_brick_sheet();
        case OBJ_BARRIER_SEGMENT: return make_barrier_segment();
        case OBJ_LASER_SHOT: return make_laser_shot();
        case OBJ_LIFE_ICON: return make_life_icon();
        case OBJ_TITLE: return make_title();
        default: throw std::logic_error("no picture for catalogue index " + std::to_string(index));
    }
}

}  // namespace

std::vector<Picture> catalogue_pictures() {
    std::vector<Picture> pictures;
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        const CatalogueEntry& entry = RESOURCE_CATALOGUE[i];
        if (entry.kind != KIND_BITMAP) continue;
        Canvas canvas = make_picture(i);
        // The sizes are compared before the canvas is moved into the list, because the message
        // still reads it.
        if (canvas.width() != entry.w || canvas.height() != entry.h)
            throw std::logic_error(std::string(entry.name) + " is " + std::to_string(canvas.width()) + " x " +
                                   std::to_string(canvas.height()) + ", the catalogue says " +
                                   std::to_string(entry.w) + " x " + std::to_string(entry.h));
        pictures.push_back({i, entry.name, std::move(canvas)});
    }
    return pictures;
}

std::vector<DataObject> build_catalogue() {
    // All slots exist from the start, so pictures, palette, font and sounds can be stored by index
    // in whatever order they are made.
    std::vector<DataObject> objects(RESOURCE_COUNT);
    for (const Picture& picture : catalogue_pictures()) {
        // Sheets are copied with blit and never show a mask; sprites keep theirs.
        const bool masked = RESOURCE_CATALOGUE[picture.index].use != USE_SHEET;
        objects[picture.index] = {KIND_BITMAP, indexed_name(picture.index), bitmap_body(picture.canvas, masked)};
    }
    objects[OBJ_PALETTE] = {KIND_PALETTE, indexed_name(OBJ_PALETTE), palette_body(palette_colours())};
    objects[OBJ_FONT] = {KIND_FONT, indexed_name(OBJ_FONT), font_body()};
    for (const Sound& sound : make_sounds())
        objects[sound.object] = {KIND_SAMPLE, indexed_name(sound.object), sample_body(sound.samples, SOUND_RATE)};
    // Catches a slot filled with the wrong kind, such as a sound whose index belongs to a picture
    // and has just overwritten it. One mismatch stops the whole build.
    for (int i = 0; i < RESOURCE_COUNT; i++)
        if (objects[i].type != RESOURCE_CATALOGUE[i].kind)
            throw std::logic_error("catalogue index " + std::to_string(i) + " is not made as its kind");
    return objects;
}

}  // namespace quelb_tools
