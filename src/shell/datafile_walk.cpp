// The datafile walker: reads the whole unpacked stream and checks it object by object.
#include "shell/datafile_walk.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/resources.h"

namespace {

constexpr size_t READ_BLOCK = 16384;
constexpr int MAX_NESTING = 8;        // datafiles inside datafiles; the game makes none
constexpr size_t MIN_OBJECT_BYTES = 12;  // type and two chunk sizes
constexpr int PALETTE_BYTES = 256 * 4;   // r, g, b and a filler byte per colour
constexpr int GLYPH_HEADER = 4;          // width, height
// Printable ASCII: the characters of kind and property names, and every text the game draws
// (a character missing from a font falls back to '^', itself one of them).
constexpr long FIRST_PRINTABLE = 32;
constexpr long LAST_PRINTABLE = 126;

// The library's LZSS: a 4096-byte ring, matches of 3 to 18 bytes.
constexpr int RING = 4096;
constexpr int LONGEST_MATCH = 18;
constexpr int SHORTEST_MATCH = 3;
// A flag byte and eight 2-byte matches, 17 packed bytes, give at most 144.
constexpr size_t MAX_UNPACK_RATIO = 9;

struct Cursor {
    const unsigned char* p;
    size_t left;
};

struct Walk {
    const char* name;  // the file as the messages name it
    char* message;
    size_t message_size;
    int depth;
};

bool refuse(Walk& w, const char* format, long index) {
    char problem[160];
    std::snprintf(problem, sizeof problem, format, index);
    std::snprintf(w.message, w.message_size, "%s: %s", w.name, problem);
    return false;
}

bool take(Cursor& c, size_t n, const unsigned char** out) {
    if (c.left < n) return false;
    *out = c.p;
    c.p += n;
    c.left -= n;
    return true;
}

bool get32(Cursor& c, int32_t* v) {
    const unsigned char* b;
    if (!take(c, 4, &b)) return false;
    *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                              static_cast<uint32_t>(b[2]) << 8 | b[3]);
    return true;
}

bool get16(Cursor& c, uint16_t* v) {
    const unsigned char* b;
    if (!take(c, 2, &b)) return false;
    *v = static_cast<uint16_t>(b[0] << 8 | b[1]);
    return true;
}

bool get8(Cursor& c, unsigned char* v) {
    const unsigned char* b;
    if (!take(c, 1, &b)) return false;
    *v = b[0];
    return true;
}

bool printable_id(int32_t id) {
    for (int shift = 0; shift < 32; shift += 8) {
        int ch = (static_cast<uint32_t>(id) >> shift) & 0xFF;
        if (ch < FIRST_PRINTABLE || ch > LAST_PRINTABLE) return false;
    }
    return true;
}

bool check_bitmap(Cursor c, Walk& w, long index) {
    uint16_t raw_bits, width, height;
    if (!get16(c, &raw_bits) || !get16(c, &width) || !get16(c, &height))
        return refuse(w, "object %ld is a bitmap too short for its header.", index);
    int bits = static_cast<int16_t>(raw_bits);
    int64_t bytes_per_pixel;
    switch (bits) {
        case 8: bytes_per_pixel = 1; break;
        case 15: case 16: bytes_per_pixel = 2; break;
        case 24: case 32: bytes_per_pixel = 3; break;  // 32-bit pixels are stored without alpha
        case -32: bytes_per_pixel = 4; break;          // ... unless the image has an alpha channel
        default: return refuse(w, "object %ld is a bitmap of unknown depth.", index);
    }
    if (width == 0 || height == 0) return refuse(w, "object %ld is an empty bitmap.", index);
    if (static_cast<int64_t>(width) * height * bytes_per_pixel != static_cast<int64_t>(c.left))
        return refuse(w, "object %ld is a bitmap whose size does not match its pixels.", index);
    return true;
}

bool check_sample(Cursor c, Walk& w, long index) {
    uint16_t raw_bits, frequency;
    int32_t length;
    if (!get16(c, &raw_bits) || !get16(c, &frequency) || !get32(c, &length))
        return refuse(w, "object %ld is a sample too short for its header.", index);
    int bits = static_cast<int16_t>(raw_bits);
    int64_t channels = bits < 0 ? 2 : 1;  // negative bits mark a stereo sample
    if (bits < 0) bits = -bits;
    if (bits != 8 && bits != 16) return refuse(w, "object %ld is a sample of unknown bits.", index);
    if (length < 0) return refuse(w, "object %ld is a sample of negative length.", index);
    if (static_cast<int64_t>(length) * channels * (bits / 8) != static_cast<int64_t>(c.left))
        return refuse(w, "object %ld is a sample whose size does not match its length.", index);
    return true;
}

bool check_palette(const Cursor& c, Walk& w, long index) {
    // Levels are not checked: dat leaves the colours a picture does not use uninitialised.
    if (c.left != PALETTE_BYTES) return refuse(w, "object %ld is a palette of the wrong size.", index);
    return true;
}

bool check_font(Cursor c, Walk& w, long index) {
    uint16_t format, ranges;
    if (!get16(c, &format) || !get16(c, &ranges))
        return refuse(w, "object %ld is a font too short for its header.", index);
    if (format != 0) return refuse(w, "object %ld is a font in an old format.", index);
    if (ranges == 0) return refuse(w, "object %ld is a font without characters.", index);
    long covered = FIRST_PRINTABLE;  // the game's font must hold every character it draws
    int first_kind = -1;
    for (int r = 0; r < ranges; r++) {
        unsigned char mono;
        int32_t first, last;
        if (!get8(c, &mono) || !get32(c, &first) || !get32(c, &last))
            return refuse(w, "object %ld is a font cut short.", index);
        // The library gives the whole font the glyph kind of its last range, and then draws
        // and frees the other ranges as that kind.
        if (first_kind < 0) first_kind = mono;
        if (mono != first_kind) return refuse(w, "object %ld is a font that mixes glyph kinds.", index);
        if (first < 0 || last < first - 1)
            return refuse(w, "object %ld is a font with a bad character range.", index);
        int64_t glyphs = static_cast<int64_t>(last) - first + 1;
        if (glyphs > 0 && mono > 1)
            return refuse(w, "object %ld is a font of unknown glyph kind.", index);
        if (glyphs * GLYPH_HEADER > static_cast<int64_t>(c.left))
            return refuse(w, "object %ld is a font cut short.", index);
        for (int64_t g = 0; g < glyphs; g++) {
            uint16_t width, height;
            const unsigned char* skip;
            if (!get16(c, &width) || !get16(c, &height))
                return refuse(w, "object %ld is a font cut short.", index);
            size_t row = mono ? (width + 7u) / 8u : width;
            if (!take(c, row * height, &skip)) return refuse(w, "object %ld is a font cut short.", index);
        }
        if (first <= covered && last >= covered) covered = last + 1L;
    }
    if (c.left != 0) return refuse(w, "object %ld is a font with data after its glyphs.", index);
    if (w.depth == 0 && index == OBJ_FONT && covered <= LAST_PRINTABLE)
        return refuse(w, "object %ld is a font that lacks characters the game shows.", index);
    return true;
}

// Unpacks LZSS until `want` bytes are out, every packed byte used (a chunk), or, with `want`
// at WHOLE_STREAM, until the packed bytes end (a file packed whole).
constexpr size_t WHOLE_STREAM = SIZE_MAX;

bool unpack(const unsigned char* in, size_t in_size, size_t want, std::vector<unsigned char>& out) {
    unsigned char ring[RING] = {};
    // The library clears only the part of its ring before the first write position; a match
    // that reaches into the rest before it is written would read what the library never set.
    bool known[RING];
    for (int i = 0; i < RING; i++) known[i] = i < RING - LONGEST_MATCH;
    int r = RING - LONGEST_MATCH;
    size_t at = 0;
    unsigned flags = 0;
    out.clear();
    if (want != WHOLE_STREAM) out.reserve(want);
    while (out.size() < want) {
        if (want == WHOLE_STREAM && at >= in_size) return true;
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (at >= in_size) return want == WHOLE_STREAM;
            flags = in[at++] | 0xFF00u;
        }
        if (flags & 1) {
            if (at >= in_size) return false;
            unsigned char ch = in[at++];
            out.push_back(ch);
            ring[r] = ch;
            known[r] = true;
            r = (r + 1) & (RING - 1);
        } else {
            if (at + 2 > in_size) return false;
            int from = in[at] | ((in[at + 1] & 0xF0) << 4);
            int length = (in[at + 1] & 0x0F) + SHORTEST_MATCH;
            at += 2;
            for (int k = 0; k < length && out.size() < want; k++) {
                int at_ring = (from + k) & (RING - 1);
                if (!known[at_ring]) return false;
                unsigned char ch = ring[at_ring];
                out.push_back(ch);
                ring[r] = ch;
                known[r] = true;
                r = (r + 1) & (RING - 1);
            }
        }
    }
    // The library reads the next object from wherever its unpacking stopped: every packed
    // byte must have been used.
    return at == in_size;
}

bool walk_objects(Cursor& c, Walk& w, long outer_index);

bool check_chunk(int32_t type, Cursor chunk, Walk& w, long index) {
    switch (type) {
        case DAT_BITMAP: return check_bitmap(chunk, w, index);
        case DAT_SAMPLE: return check_sample(chunk, w, index);
        case DAT_PALETTE: return check_palette(chunk, w, index);
        case DAT_FONT: return check_font(chunk, w, index);
        case DAT_FILE: {
            if (w.depth >= MAX_NESTING) return refuse(w, "object %ld nests too deep.", index);
            w.depth++;
            bool ok = walk_objects(chunk, w, index);
            w.depth--;
            if (ok && chunk.left != 0)
                return refuse(w, "object %ld has data after its last object.", index);
            return ok;
        }
        // Kinds whose loaders this walk cannot vouch for; the game uses none of them.
        case DAT_MIDI: case DAT_PATCH: case DAT_FLI: case DAT_RLE_SPRITE: case DAT_C_SPRITE:
        case DAT_XC_SPRITE:
            return refuse(w, "object %ld is of a kind the game does not use.", index);
        default:
            return true;  // loaded as raw bytes
    }
}

bool walk_objects(Cursor& c, Walk& w, long outer_index) {
    int32_t count;
    if (!get32(c, &count)) return refuse(w, "cut short before the object count.", 0);
    if (count < 0 || static_cast<uint64_t>(count) * MIN_OBJECT_BYTES > c.left)
        return refuse(w, "claims %ld objects, more than it holds.", count);
    for (int32_t i = 0; i < count; i++) {
        long index = w.depth == 0 ? i : outer_index;
        int32_t type;
        for (;;) {
            if (!get32(c, &type)) return refuse(w, "cut short in object %ld.", index);
            if (type != DAT_PROPERTY) break;
            int32_t property, length;
            const unsigned char* skip;
            if (!get32(c, &property) || !get32(c, &length) || length < 0 ||
                !take(c, static_cast<size_t>(length), &skip))
                return refuse(w, "cut short in the properties of object %ld.", index);
            if (!printable_id(property))
                return refuse(w, "object %ld has a property of no valid kind.", index);
        }
        if (!printable_id(type)) return refuse(w, "object %ld has no valid kind.", index);
        int32_t stored, unpacked;
        if (!get32(c, &stored) || !get32(c, &unpacked))
            return refuse(w, "cut short in object %ld.", index);
        const unsigned char* bytes;
        if (stored < 0) return refuse(w, "object %ld has a negative size.", index);
        if (!take(c, static_cast<size_t>(stored), &bytes))
            return refuse(w, "cut short in object %ld.", index);
        if (unpacked >= 0) {
            if (unpacked != stored) return refuse(w, "object %ld has sizes that disagree.", index);
            if (!check_chunk(type, Cursor{bytes, static_cast<size_t>(stored)}, w, index)) return false;
        } else {
            // A negative size marks a chunk compressed on its own.
            size_t size = static_cast<size_t>(-static_cast<int64_t>(unpacked));
            if (size > static_cast<size_t>(stored) * MAX_UNPACK_RATIO)
                return refuse(w, "object %ld has damaged compressed data.", index);
            std::vector<unsigned char> plain;
            if (!unpack(bytes, static_cast<size_t>(stored), size, plain))
                return refuse(w, "object %ld has damaged compressed data.", index);
            if (!check_chunk(type, Cursor{plain.data(), size}, w, index)) return false;
        }
    }
    return true;
}

}  // namespace

bool unpack_chunk(const unsigned char* in, size_t in_size, unsigned char* out, size_t out_size) {
    std::vector<unsigned char> plain;
    if (!unpack(in, in_size, out_size, plain)) return false;
    std::memcpy(out, plain.data(), out_size);
    return true;
}

bool walk_datafile(const unsigned char* data, size_t size, char* message, size_t message_size,
                   const char* name) {
    Walk w{name, message, message_size, 0};
    Cursor c{data, size};
    int32_t magic;
    if (!get32(c, &magic) || magic != DAT_MAGIC) return refuse(w, "is not a datafile.", 0);
    if (!walk_objects(c, w, 0)) return false;
    if (c.left != 0) return refuse(w, "has data after its last object.", 0);
    return true;
}

bool walk_datafile_file(const char* path, char* message, size_t message_size, const char* name) {
    std::vector<unsigned char> raw;
    if (FILE* file = std::fopen(path, "rb")) {
        unsigned char block[READ_BLOCK];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) raw.insert(raw.end(), block, block + got);
        std::fclose(file);
    }
    // The library's reader, in "rp" mode: it unpacks an "slh!" file and skips the "slh." of an
    // unpacked one.
    std::vector<unsigned char> seen;
    PACKFILE* file = pack_fopen(path, F_READ_PACKED);
    if (!file || raw.size() < 4) {
        if (file) pack_fclose(file);
        std::snprintf(message, message_size, "%s: is not a datafile.", name);
        return false;
    }
    unsigned char block[READ_BLOCK];
    long got;
    while ((got = pack_fread(block, READ_BLOCK, file)) > 0) seen.insert(seen.end(), block, block + got);
    pack_fclose(file);

    // The same stream unpacked here, refusing what the library would make up: the library
    // reads the file again when it loads it, and must see what was walked.
    std::vector<unsigned char> stream;
    bool packed = std::memcmp(raw.data(), "slh!", 4) == 0;
    if (packed && !unpack(raw.data() + 4, raw.size() - 4, WHOLE_STREAM, stream)) stream.clear();
    if (!packed) stream.assign(raw.begin() + 4, raw.end());
    if (stream != seen) {
        std::snprintf(message, message_size, "%s: has damaged packed data.", name);
        return false;
    }
    return walk_datafile(stream.data(), stream.size(), message, message_size, name);
}
