// Allegro 4 datafile encoding (see tools/README.md for the byte layout).
#include "datafile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "font_glyphs.h"

namespace quelb_tools {

namespace {

// Builds the bytes of an Allegro datafile in memory and moves whole files to and from disk. Each
// body function encodes one kind of content into a byte vector, which a caller puts into a
// DataObject with its type and name. datafile_bytes then joins those objects behind the file
// header, and write_file stores the result. Multi-byte numbers go through put_long and put_word,
// high byte first; sample values are the exception. Input that cannot be encoded ends in a
// std::runtime_error, so no half-built vector reaches the caller.
constexpr uint32_t PACKFILE_NOPACK_MAGIC = 0x736C682E;  // "slh.": a plain, uncompressed file
constexpr uint32_t DATAFILE_MAGIC = datafile_kind('A', 'L', 'L', '.');
constexpr uint32_t PROPERTY_ID = datafile_kind('p', 'r', 'o', 'p');
constexpr uint32_t NAME_ID = datafile_kind('N', 'A', 'M', 'E');
constexpr int PALETTE_SIZE = 256;

void put_long(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Refuses a value above 0xFFFF rather than dropping its high bits, which would give a wrong size
// or rate that still looks valid. A negative int cast to uint32_t by a caller becomes huge and is
// refused here too. 44100 is 0xAC44 and goes out as AC 44.
void put_word(std::vector<uint8_t>& out, uint32_t v) {
    if (v > 0xFFFF) throw std::runtime_error("value does not fit a 16-bit field");
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

// The body is a six-byte header of depth, width and height, then three bytes per pixel, row by row
// from the top with no padding: 6 + 3 * width * height bytes. The depth word says 32 although only
// three bytes are stored for a pixel.
std::vector<uint8_t> bitmap_body(const Canvas& canvas, bool masked) {
    std::vector<uint8_t> out;
    put_word(out, 32);
    put_word(out, static_cast<uint32_t>(canvas.width()));
    put_word(out, static_cast<uint32_t>(canvas.height()));
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++) {
            uint32_t p = masked ? canvas.pixel(x, y) : canvas.solid_pixel(x, y);
            // Bits 16 to 23 go first, so 0x102030 is stored as 10 20 30. The top byte is dropped.
            out.push_back(static_cast<uint8_t>(p >> 16));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p));
        }
    return out;
}

std::vector<uint8_t> sample_body(const std::vector<int16_t>& samples, int frequency) {
    std::vector<uint8_t> out;
    put_word(out, 16);  // bits; positive means mono
    put_word(out, static_cast<uint32_t>(frequency));
    put_long(out, static_cast<uint32_t>(samples.size()));
    for (int16_t s : samples) {
        // Stored unsigned (offset by 0x8000), low byte first.
        uint16_t u = static_cast<uint16_t>(static_cast<uint16_t>(s) ^ 0x8000);
        // Flipping the top bit maps -32768 to 0, 0 to 0x8000 and 32767 to 0xFFFF. Silence is
        // therefore stored as 00 80.
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::vector<uint8_t> palette_body(const std::vector<uint32_t>& colours) {
    if (colours.size() > PALETTE_SIZE) throw std::runtime_error("a palette holds at most 256 colours");
    std::vector<uint8_t> out;
    // All 256 entries are written whatever the input length, so the body is 1024 bytes. Missing
    // colours become black, and the fourth byte of an entry is filler. 0xFF8040 becomes 63, 32,
    // 16, 0.
    for (int i = 0; i < PALETTE_SIZE; i++) {
        uint32_t c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
        // Six bits per channel, as VGA hardware palettes have.
        out.push_back(static_cast<uint8_t>(((c >> 16) & 0xFF) >> 2));
        out.push_back(static_cast<uint8_t>(((c >> 8) & 0xFF) >> 2));
        out.push_back(static_cast<uint8_t>((c & 0xFF) >> 2));
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> font_body() {
    std::vector<uint8_t> out;
    put_word(out, 0);  // 0: the range-based font format
    put_word(out, 1);  // one range
    out.push_back(1);  // monochrome glyphs
    put_long(out, FIRST_GLYPH);
    put_long(out, LAST_GLYPH);  // inclusive
    // A glyph takes 12 bytes: two words for its size and one byte per row, as eight one-bit pixels
    // fill a byte. The 95 glyphs follow 13 header bytes, 1153 in all. The loop must cover exactly
    // the range announced above, since the glyphs carry no character codes.
    for (int code = FIRST_GLYPH; code <= LAST_GLYPH; code++) {
        put_word(out, GLYPH_SIZE);
        put_word(out, GLYPH_SIZE);
        for (uint8_t row : glyph_rows(code)) out.push_back(row);
    }
    return out;
}

std::vector<uint8_t> datafile_bytes(const std::vector<DataObject>& objects) {
    std::vector<uint8_t> out;
    put_long(out, PACKFILE_NOPACK_MAGIC);
    put_long(out, DATAFILE_MAGIC);
    put_long(out, static_cast<uint32_t>(objects.size()));
    for (const DataObject& object : objects) {
        if (object.type == 0) throw std::runtime_error("object '" + object.name + "' has no type");
        // A property stands before the object it belongs to, in the place where a reader expects
        // the next object's type; the 'prop' mark tells the two apart. The name's length is
        // written first, so no terminator follows it. An object without a name simply starts with
        // its type.
        if (!object.name.empty()) {
            put_long(out, PROPERTY_ID);
            put_long(out, NAME_ID);
            put_long(out, static_cast<uint32_t>(object.name.size()));
            out.insert(out.end(), object.name.begin(), object.name.end());
        }
        put_long(out, object.type);
        put_long(out, static_cast<uint32_t>(object.body.size()));  // size as stored
        put_long(out, static_cast<uint32_t>(object.body.size()));  // size unpacked: the same
        out.insert(out.end(), object.body.begin(), object.body.end());
    }
    return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps a byte of value 10 from being turned into a line ending on platforms that
    // translate text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, but str() still gives an empty
    // string, so it is not an error.
    text << in.rdbuf();
    return text.str();
}

}  // namespace quelb_tools
