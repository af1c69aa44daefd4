// The walk over quelbstuff.dat that stands between a damaged file and the library's loader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/resources.h"
#include "shell/datafile_walk.h"
#include "shell/resource_check.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Numbers in a datafile are stored with the highest byte first, whatever the machine: 54 becomes
// 00 00 00 36.
void be32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back((v >> shift) & 0xFF);
}
void be16(Bytes& b, uint16_t v) {
    b.push_back(v >> 8);
    b.push_back(v & 0xFF);
}
// Copies four bytes without looking for a closing zero, so identifiers that contain zero bytes can
// be written too.
void id(Bytes& b, const char* four) { b.insert(b.end(), four, four + 4); }

// Three 16-bit fields, depth, width and height, then the pixels without row padding. A depth of 32
// is stored in three bytes a pixel and only -32 in four, so 16 x 32 at 32 bits takes 6 + 1536
// bytes.
Bytes bitmap_chunk(int bits, int w, int h) {
    Bytes b;
    be16(b, static_cast<uint16_t>(bits));
    be16(b, w);
    be16(b, h);
    int per_pixel = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == -32 ? 4 : 3;
    // The second byte is 7, which the load test reads back as pixel (1, 0) of the ball.
    for (int i = 0; i < w * h * per_pixel; i++) b.push_back(i * 7 % 251);
    return b;
}

// An 8-byte header of bits, rate and length, then the data. Negative bits mean stereo, and the
// length counts moments, not bytes: 40 at -16 bits needs 40 * 2 * 2 = 160 bytes.
Bytes sample_chunk(int bits, int length) {
    Bytes b;
    be16(b, static_cast<uint16_t>(bits));
    be16(b, 11025);
    be32(b, length);
    int channels = bits < 0 ? 2 : 1;
    for (int i = 0; i < length * channels * std::abs(bits) / 8; i++) b.push_back(128 + i % 7);
    return b;
}

// 256 colours of four bytes each, 1024 in all; the three colour parts stay within 0 to 63 and the
// fourth byte is filler.
Bytes palette_chunk() {
    Bytes b;
    for (int i = 0; i < 256; i++) {
        b.push_back(i >> 2);
        b.push_back(63 - (i >> 2));
        b.push_back(i & 63);
        b.push_back(0);
    }
    return b;
}

// A font of 8 x 8 glyphs in the given ranges, each mono (1 bit a pixel) or colour (1 byte).
struct GlyphRange {
    int first, last;
    bool mono;
};

// Writes a zero, the number of ranges, and for each range its glyph kind, its first and last
// character and the glyphs. Each glyph has its own width and height before 8 bytes of mono or 64
// bytes of colour data. A range whose last lies before its first gets a header but no glyphs.
Bytes font_of(const std::vector<GlyphRange>& ranges) {
    Bytes b;
    be16(b, 0);
    be16(b, ranges.size());
    for (const GlyphRange& range : ranges) {
        b.push_back(range.mono ? 1 : 0);
        be32(b, range.first);
        be32(b, range.last);
        for (int ch = range.first; ch <= range.last; ch++) {
            be16(b, 8);
            be16(b, 8);
            for (int i = 0; i < (range.mono ? 8 : 64); i++) b.push_back((ch + i) & (range.mono ? 0xFF : 1));
        }
    }
    return b;
}

Bytes font_chunk(int first, int last, bool mono) { return font_of({{first, last, mono}}); }

// LZSS with literals only: a flag byte of eight 1s before every eight bytes.
Bytes pack_literals(const Bytes& plain) {
    // Nine bytes come out as eleven: a flag, eight literals, a flag and the ninth. The last flag
    // byte may promise more literals than follow, so the unpacker has to stop by the unpacked
    // size.
    Bytes out;
    for (size_t i = 0; i < plain.size(); i++) {
        if (i % 8 == 0) out.push_back(0xFF);
        out.push_back(plain[i]);
    }
    return out;
}

struct Object {
    const char* type;
    Bytes chunk;
    bool packed = false;
};

// A property of 15 bytes comes first, then the type, the stored size, the unpacked size and the
// chunk. The damage tests count their offsets from this layout, so a longer name or a second
// property would shift them.
Bytes object_bytes(const Object& o) {
    Bytes b;
    id(b, "prop");
    id(b, "NAME");
    be32(b, 3);
    id(b, "OBJ");
    // The literal has three letters, so id() took its closing zero as the fourth byte; the
    // property's length is 3 and the zero must go.
    b.pop_back();
    id(b, o.type);
    if (o.packed) {
        Bytes packed = pack_literals(o.chunk);
        be32(b, packed.size());
        // A negative unpacked size is the mark of a chunk that is packed on its own.
        be32(b, static_cast<uint32_t>(-static_cast<int32_t>(o.chunk.size())));
        b.insert(b.end(), packed.begin(), packed.end());
    } else {
        be32(b, o.chunk.size());
        be32(b, o.chunk.size());
        b.insert(b.end(), o.chunk.begin(), o.chunk.end());
    }
    return b;
}

// The stream after the "slh." of an unpacked file.
Bytes stream(const std::vector<Object>& objects) {
    Bytes b;
    id(b, "ALL.");
    be32(b, objects.size());
    for (const Object& o : objects) {
        Bytes ob = object_bytes(o);
        b.insert(b.end(), ob.begin(), ob.end());
    }
    return b;
}

Bytes file_bytes(const Bytes& s) {
    Bytes b;
    id(b, "slh.");
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// Objects 0..53 of the kinds the game reads, unused indices holding raw data.
std::vector<Object> game_objects() {
    std::vector<Object> objects;
    // Kinds follow required_kind, while depth and bits alternate with the index, so both sorts of
    // bitmap and of sample occur. The tests name objects by index and build on the sizes given
    // here.
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        switch (required_kind(i)) {
            case DAT_BITMAP: objects.push_back({"BMP ", bitmap_chunk(i % 2 ? 32 : 8, 16, 32)}); break;
            case DAT_SAMPLE: objects.push_back({"SAMP", sample_chunk(i % 2 ? 8 : -16, 40)}); break;
            case DAT_PALETTE: objects.push_back({"PAL ", palette_chunk()}); break;
            case DAT_FONT: objects.push_back({"FONT", font_chunk(32, 126, true)}); break;
            default: objects.push_back({"DATA", Bytes{1, 2, 3}}); break;
        }
    }
    return objects;
}

std::string walk(const Bytes& s) {
    char message[256] = "";
    return walk_datafile(s.data(), s.size(), message, sizeof message) ? "ok" : message;
}

std::string check_file(const char* path) {
    char message[256] = "";
    return check_resource_file(path, message, sizeof message) ? "ok" : message;
}

class DatafileWalk : public GameTest {};

TEST_F(DatafileWalk, AcceptsAWholeGameFileThatTheLibraryThenLoads) {
    std::vector<Object> objects = game_objects();
    objects[OBJ_BALL].packed = true;  // one chunk compressed on its own, as dat -c1 writes them
    objects[OBJ_SND_BOMB].packed = true;
    TempWorkDir dir;
    dir.write("quelbstuff.dat", file_bytes(stream(objects)));
    ASSERT_EQ(check_file("quelbstuff.dat"), "ok");

    // Loading is tried only after the walk has accepted the file, in the same order of steps as
    // the check is meant for.
    DATAFILE* loaded = load_datafile("quelbstuff.dat");
    ASSERT_NE(loaded, nullptr);
    char message[256] = "";
    EXPECT_TRUE(check_resources(loaded, message, sizeof message)) << message;
    // The library read the chunks as the walk did: same sizes, same first bytes.
    BITMAP* ball = static_cast<BITMAP*>(loaded[OBJ_BALL].dat);
    EXPECT_EQ(ball->w, 16);
    EXPECT_EQ(ball->h, 32);
    EXPECT_EQ(getpixel(ball, 1, 0), 7);
    SAMPLE* bomb = static_cast<SAMPLE*>(loaded[OBJ_SND_BOMB].dat);
    // The length is in moments, so it is 40 and not the 160 bytes of the stereo 16-bit data.
    EXPECT_EQ(bomb->len, 40u);
    EXPECT_NE(bomb->stereo, 0);
    EXPECT_EQ(bomb->bits, 16);
    unload_datafile(loaded);
}

TEST_F(DatafileWalk, RefusesEveryCutOfAWholeFile) {
    std::vector<Object> objects = game_objects();
    objects[OBJ_TITLE].packed = true;
    Bytes whole = stream(objects);
    // Stops one short of the whole size, which would be accepted. Every shorter length must be
    // refused, those that end exactly between two objects included, because the object count still
    // promises more.
    for (size_t size = 0; size < whole.size(); size++) {
        std::string message = walk(Bytes(whole.begin(), whole.begin() + size));
        ASSERT_EQ(message.rfind("quelbstuff.dat: ", 0), 0u) << "cut to " << size << ": " << message;
    }
}

TEST_F(DatafileWalk, RefusesAFileCutToHalfOrEmpty) {
    Bytes whole = file_bytes(stream(game_objects()));
    TempWorkDir dir;
    dir.write("quelbstuff.dat", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
    // The object number follows from the chunk sizes that game_objects() gives, so a change there
    // can move the halfway point into another object.
    EXPECT_EQ(check_file("quelbstuff.dat"), "quelbstuff.dat: cut short in object 19.");
    dir.write("quelbstuff.dat", Bytes());
    EXPECT_EQ(check_file("quelbstuff.dat"), "quelbstuff.dat: is not a datafile.");
}

TEST_F(DatafileWalk, RefusesAPackedFileThatReadsUnsetBytes) {
    // Packed whole: a first match that reaches past the cleared part of the ring. The library
    // would fill the object count from memory it never set, and differently on every read.
    TempWorkDir dir;
    dir.write("quelbstuff.dat", Bytes{'s', 'l', 'h', '!', 0x00, 0xEF, 0xF0});
    EXPECT_EQ(check_file("quelbstuff.dat"), "quelbstuff.dat: has damaged packed data.");
}

TEST_F(DatafileWalk, NamesTheDamage) {
    using Damage = std::function<void(std::vector<Object>&)>;
    struct Case {
        const char* what;
        // Damages edit single header bytes. In a bitmap, byte 1 is the depth and byte 3 the width,
        // so 17 there asks for one column more than is stored. In a sample, bytes 4 to 7 are the
        // length: 0x80 in byte 4 sets its sign, 41 in byte 7 makes it one too long. In a font,
        // byte 4 is the first range's glyph kind.
        Damage damage;
        const char* message;
    } cases[] = {
        {"bitmap one byte short", [](auto& o) { o[3].chunk.pop_back(); },
         "quelbstuff.dat: object 3 is a bitmap whose size does not match its pixels."},
        {"bitmap wider than its pixels", [](auto& o) { o[5].chunk[3] = 17; },
         "quelbstuff.dat: object 5 is a bitmap whose size does not match its pixels."},
        {"bitmap of 12 bits", [](auto& o) { o[0].chunk[1] = 12; },
         "quelbstuff.dat: object 0 is a bitmap of unknown depth."},
        {"bitmap of no rows", [](auto& o) { o[6].chunk = bitmap_chunk(8, 16, 0); },
         "quelbstuff.dat: object 6 is an empty bitmap."},
        {"sample longer than its data", [](auto& o) { o[45].chunk[7] = 41; },
         "quelbstuff.dat: object 45 is a sample whose size does not match its length."},
        {"sample of 12 bits", [](auto& o) { o[42].chunk[1] = 12; },
         "quelbstuff.dat: object 42 is a sample of unknown bits."},
        {"sample of negative length", [](auto& o) { o[43].chunk[4] = 0x80; },
         "quelbstuff.dat: object 43 is a sample of negative length."},
        {"palette short", [](auto& o) { o[7].chunk.resize(768); },
         "quelbstuff.dat: object 7 is a palette of the wrong size."},
        {"font of the old 8 x 8 format", [](auto& o) { o[8].chunk[1] = 8; },
         "quelbstuff.dat: object 8 is a font in an old format."},
        {"font with a glyph cut", [](auto& o) { o[8].chunk.pop_back(); },
         "quelbstuff.dat: object 8 is a font cut short."},
        {"font with a range running backwards", [](auto& o) { o[8].chunk = font_chunk(90, 60, true); },
         "quelbstuff.dat: object 8 is a font with a bad character range."},
        {"font glyph kind 2", [](auto& o) { o[8].chunk[4] = 2; },
         "quelbstuff.dat: object 8 is a font of unknown glyph kind."},
        {"game font without lower case", [](auto& o) { o[8].chunk = font_chunk(32, 95, false); },
         "quelbstuff.dat: object 8 is a font that lacks characters the game shows."},
        {"game font of a mono and a colour range",
         [](auto& o) { o[8].chunk = font_of({{32, 79, true}, {80, 126, false}}); },
         "quelbstuff.dat: object 8 is a font that mixes glyph kinds."},
        {"game font of colour ranges and a last mono one of no glyphs",
         [](auto& o) { o[8].chunk = font_of({{32, 79, false}, {80, 126, false}, {200, 199, true}}); },
         "quelbstuff.dat: object 8 is a font that mixes glyph kinds."},
        {"mixed font at an index the game never reads",
         [](auto& o) { o[28] = {"FONT", font_of({{65, 70, false}, {71, 72, true}, {73, 75, true}})}; },
         "quelbstuff.dat: object 28 is a font that mixes glyph kinds."},
        {"mixed font in a nested datafile",
         [](auto& o) {
             Bytes inner = stream({{"PAL ", palette_chunk()},
                                   {"FONT", font_of({{32, 40, true}, {41, 50, false}})}});
             // A nested datafile starts at its object count, so the four magic bytes that stream()
             // writes are taken off. Damage inside it is reported under the index of the outer
             // object, here 29.
             inner.erase(inner.begin(), inner.begin() + 4);
             o[29] = {"FILE", inner};
         },
         "quelbstuff.dat: object 29 is a font that mixes glyph kinds."},
        {"kind -1", [](auto& o) { o[2].type = "\xff\xff\xff\xff"; },
         "quelbstuff.dat: object 2 has no valid kind."},
        {"kind 0", [](auto& o) { o[27].type = "\0\0\0\0"; },
         "quelbstuff.dat: object 27 has no valid kind."},
        {"a MIDI at an unused index", [](auto& o) { o[41].type = "MIDI"; },
         "quelbstuff.dat: object 41 is of a kind the game does not use."},
        {"a nested datafile with a damaged bitmap",
         [](auto& o) {
             Bytes wide = bitmap_chunk(8, 4, 4);
             // Width 5 with the pixels of width 4: the second of the two inner bitmaps is the bad
             // one, so the walk must get past the first to find it.
             wide[3] = 5;
             Bytes inner = stream({{"BMP ", bitmap_chunk(8, 4, 4)}, {"BMP ", wide}});
             inner.erase(inner.begin(), inner.begin() + 4);  // no magic inside
             o[29] = {"FILE", inner};
         },
         "quelbstuff.dat: object 29 is a bitmap whose size does not match its pixels."},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one damage cannot hide the next.
        std::vector<Object> objects = game_objects();
        c.damage(objects);
        EXPECT_EQ(walk(stream(objects)), c.message) << c.what;
    }
}

TEST_F(DatafileWalk, NamesDamageToTheFrame) {
    Bytes whole = stream(game_objects());
    struct Case {
        const char* what;
        // Offsets into the stream: magic at 0, object count at 4, object 0 at 8. Its property
        // takes 15 bytes, so the type is at 23, the stored size at 27 and the unpacked size at 31,
        // with its lowest byte at 34. The count is 54, or 0x36: with 0x10 as top byte it reads
        // 268435510, with 0x80 it reads -2147483594.
        size_t at;
        unsigned char value;
        const char* message;
    } cases[] = {
        {"magic", 0, 'X', "quelbstuff.dat: is not a datafile."},
        {"object count far too large", 4, 0x10, "quelbstuff.dat: claims 268435510 objects, more than it holds."},
        {"object count negative", 4, 0x80, "quelbstuff.dat: claims -2147483594 objects, more than it holds."},
        {"property length", 8 + 8, 0x7F, "quelbstuff.dat: cut short in the properties of object 0."},
        {"property kind", 8 + 4, 0xFF, "quelbstuff.dat: object 0 has a property of no valid kind."},
        {"stored size of object 0", 8 + 15 + 4, 0x40, "quelbstuff.dat: cut short in object 0."},
        {"unpacked size of object 0", 8 + 15 + 8 + 3, 0x01, "quelbstuff.dat: object 0 has sizes that disagree."},
    };
    for (const Case& c : cases) {
        Bytes damaged = whole;
        damaged[c.at] = c.value;
        EXPECT_EQ(walk(damaged), c.message) << c.what;
    }
    Bytes longer = whole;
    // A single byte too many is enough: the walk has to end exactly at the end of the data.
    longer.push_back(0);
    EXPECT_EQ(walk(longer), "quelbstuff.dat: has data after its last object.");
}

TEST_F(DatafileWalk, AcceptsAnyKindAtTheUnusedIndices) {
    std::vector<Object> objects = game_objects();
    objects[2] = {"SAMP", sample_chunk(8, 3)};
    objects[27] = {"BMP ", bitmap_chunk(16, 2, 2)};
    objects[28] = {"FONT", font_chunk(65, 64, false)};  // a range of no glyphs, as dat can write
    // Several ranges are fine while all share one glyph kind and together cover 32 to 126, the
    // characters that the whole game font has here.
    objects[8] = {"FONT", font_of({{32, 64, true}, {65, 90, true}, {91, 126, true}})};
    objects[31] = {"FONT", font_of({{32, 33, false}, {160, 170, false}})};
    objects[30] = {"info", Bytes{}};
    Bytes inner = stream({{"PAL ", palette_chunk()}, {"BMP ", bitmap_chunk(-32, 2, 3)}});
    inner.erase(inner.begin(), inner.begin() + 4);
    // Nested and packed at once, so the walk has to unpack the chunk before it can look at the
    // objects inside.
    objects[41] = {"FILE", inner, true};
    EXPECT_EQ(walk(stream(objects)), "ok");
}

TEST(DatafileUnpack, CopiesLiteralsAndOverlappingMatches) {
    // 'A' lands at ring position 4078; a match of 3 from there repeats it as it is written.
    const unsigned char packed[] = {0x01 | 0x04, 'A', 0xEE, 0xF0, 'B'};
    // The flag byte 0x05 marks the first and third items as literals and the second as a match. So
    // 'A' is copied, the match adds three more from one byte back, each read after the one before
    // it was written, and 'B' ends it.
    unsigned char out[5] = {};
    ASSERT_TRUE(unpack_chunk(packed, sizeof packed, out, sizeof out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "AAAAB");
    EXPECT_FALSE(unpack_chunk(packed, 3, out, sizeof out));  // the match's second byte is missing
    EXPECT_FALSE(unpack_chunk(packed, 0, out, 1));
    // Bytes left over would leave the library's reader out of step with the next object.
    EXPECT_FALSE(unpack_chunk(packed, sizeof packed, out, 4));
    // The start of the ring is zeros; the end is not set until written.
    const unsigned char zeros[] = {0x00, 0xED, 0xF0};
    // The match starts at the last cleared position, 4077, and then reads on into the zeros it has
    // itself just written, so all three bytes are defined.
    EXPECT_TRUE(unpack_chunk(zeros, sizeof zeros, out, 3));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), std::string(3, '\0'));
    const unsigned char unset[] = {0x00, 0xEF, 0xF0};
    // Starting two positions later, at 4079, it reads a byte that nothing has cleared or written,
    // and has to be refused.
    EXPECT_FALSE(unpack_chunk(unset, sizeof unset, out, 3));
}

// A 24-bit BMP file, rows bottom up, each row padded to 4 bytes.
Bytes bmp24(int w, int h, uint32_t colour) {
    auto le32 = [](Bytes& b, uint32_t v) { for (int i = 0; i < 4; i++) b.push_back(v >> (8 * i)); };
    auto le16 = [](Bytes& b, uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, while 48
    // needs 144 and gets no padding.
    int row = (w * 3 + 3) & ~3;
    Bytes b = {'B', 'M'};
    // 54 is the two headers together, 14 and 40 bytes, and so also the offset of the pixels
    // written below.
    le32(b, 54 + row * h);
    le32(b, 0);
    le32(b, 54);
    le32(b, 40);
    le32(b, w);
    le32(b, h);
    le16(b, 1);
    le16(b, 24);
    for (int i = 0; i < 6; i++) le32(b, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t c = (x + y) % 5 ? colour : 0;
            // A BMP stores blue first, then green, then red.
            b.push_back(c & 0xFF);
            b.push_back((c >> 8) & 0xFF);
            b.push_back(c >> 16);
        }
        for (int pad = w * 3; pad < row; pad++) b.push_back(0);
    }
    return b;
}

TEST_F(DatafileWalk, AcceptsWhatTheDatToolWritesPackedOrCompressed) {
    // The tool is optional on the build machine, so the test is skipped, not failed, where it
    // cannot be found.
    if (std::system("command -v dat >/dev/null 2>&1") != 0) GTEST_SKIP() << "no dat tool";
    TempWorkDir dir;
    dir.write("tile.bmp", bmp24(48, 40, 0x00FF00));
    for (const char* mode : {"-c0", "-c1", "-c2"}) {
        std::string command = std::string("dat -a -t BMP -bpp 32 ") + mode +
                              " made.dat tile.bmp >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(check_file("made.dat"), "ok") << mode;
        DATAFILE* loaded = load_datafile("made.dat");
        ASSERT_NE(loaded, nullptr) << mode;
        EXPECT_EQ(static_cast<BITMAP*>(loaded[0].dat)->w, 48) << mode;
        unload_datafile(loaded);

        Bytes whole = dir.read("made.dat");
        dir.write("cut.dat", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
        // The message begins with quelbstuff.dat whatever path was checked, so this only asks that
        // the cut file was refused.
        EXPECT_EQ(check_file("cut.dat").rfind("quelbstuff.dat: ", 0), 0u) << mode;
        // The tool adds to a datafile that exists, so the file is removed for the next mode to
        // start with an empty one.
        std::remove("made.dat");
    }
}

TEST_F(DatafileWalk, AcceptsTheGamesOwnResourceFile) {
    std::string path = std::string(QUELB_GAME_DIR) + "/quelbstuff.dat";
    // The resource file is a product of the build and may not be there when only the tests are
    // built.
    if (!std::ifstream(path)) GTEST_SKIP() << "the build has not made quelbstuff.dat";
    EXPECT_EQ(check_file(path.c_str()), "ok");
}

}  // namespace
