// Reading and writing the text form of a stage set.
#include "stages/level_text.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Turns stage-set text into a StageSet and back. read_level_text walks the text line by line,
// passing each header to read_header and each grid line to read_grid_line, which share their
// progress through a TextReader. The first complaint writes the message and its false return ends
// the reading. Stages go straight into the caller's set, so a refused text can leave it partly
// filled. format_level_text writes the same form, with comment and blank lines that the reader
// skips.
constexpr char HEADER_WORD[] = "stage ";
constexpr int HEADER_WORD_LENGTH = sizeof HEADER_WORD - 1;
constexpr int LINE_BYTES = 256;  // longer lines are kept only this far for the messages

constexpr char TEXT_HEADER[] =
    "# Quelb stage set: 32 stages, each a 'stage N: name' line and 11 rows of 40 cells.\n"
    "# Cells: '.' empty, 1-7 breakable, 8 solid, 9 armoured (rebuilds into a red brick),\n"
    "# A-F types 10 to 15. The paddle plays in the first four columns and the barrier covers\n"
    "# the last one: keep them empty.\n";

// Returns -1 for anything outside the alphabet. '0' is refused too, since an empty cell has its
// own character, and so are lower-case letters; 'A' gives 10 and 'F' gives 15.
int cell_type(char c) {
    if (c == CELL_CHARACTERS[0]) return 0;
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The reader's position and the message of its first complaint.
struct TextReader {
    const char* origin;
    StageSet* set;
    int stages_read;   // headers seen, 0..32
    int rows_in_stage; // grid lines of the last stage, 0..11
    char* message;
    size_t message_size;
};

// Returns false every time, so a caller can report and fail in one statement. snprintf gives the
// length the prefix needed, so when that does not fit, the rest is left out instead of being
// written past the buffer.
bool complain(TextReader& reader, int line, const char* format, ...) {
    int used = std::snprintf(reader.message, reader.message_size, "%s:%d: ", reader.origin, line);
    if (used >= 0 && static_cast<size_t>(used) < reader.message_size) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(reader.message + used, reader.message_size - used, format, args);
        va_end(args);
    }
    return false;
}

// Runs before each new header and once after the last line, since only then is it known that a
// stage has no more rows. Before the first header there is nothing to check.
bool close_stage(TextReader& reader, int line) {
    if (reader.stages_read > 0 && reader.rows_in_stage != GRID_ROWS)
        return complain(reader, line, "stage %d has %d rows, it needs %d", reader.stages_read, reader.rows_in_stage,
                        GRID_ROWS);
    return true;
}

bool read_header(TextReader& reader, int line, const char* s, int length) {
    if (!close_stage(reader, line)) return false;
    if (reader.stages_read == STAGE_COUNT)
        return complain(reader, line, "the source holds more than %d stages, the game needs %d", STAGE_COUNT,
                        STAGE_COUNT);
    const char* colon = static_cast<const char*>(std::memchr(s, ':', length));
    // With "stage 3: Castle" the colon is at index 7, so the number is the one character after the
    // six of the header word. Only the first colon counts, so a name may hold others; without a
    // colon the number runs to the line's end and the name stays empty.
    int number_end = colon ? static_cast<int>(colon - s) : length;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", reader.stages_read + 1);
    int number_length = number_end - HEADER_WORD_LENGTH;
    // The number is compared as text and stages must come in order: when 3 is due, "03" and "3 "
    // are both refused. Comparing lengths first keeps memcmp inside the line.
    if (number_length != static_cast<int>(std::strlen(expected)) ||
        std::memcmp(s + HEADER_WORD_LENGTH, expected, number_length) != 0)
        return complain(reader, line, "expected the header of stage %s, found '%.*s'", expected, length, s);
    StageLayout& stage = reader.set->stages[reader.stages_read];
    std::memset(stage.grid, 0, sizeof stage.grid);
    stage.name[0] = 0;
    stage.line = line;
    if (colon) {
        const char* name = colon + 1;
        while (name < s + length && *name == ' ') name++;
        int name_length = static_cast<int>(s + length - name);
        if (name_length >= STAGE_NAME_BYTES)
            return complain(reader, line, "the name of stage %s is longer than %d characters", expected,
                            STAGE_NAME_BYTES - 1);
        std::memcpy(stage.name, name, name_length);
        stage.name[name_length] = 0;
    }
    reader.stages_read++;
    reader.rows_in_stage = 0;
    return true;
}

bool read_grid_line(TextReader& reader, int line, const char* s, int length) {
    if (reader.stages_read == 0) return complain(reader, line, "grid line before the first 'stage N:' header");
    if (reader.rows_in_stage == GRID_ROWS)
        return complain(reader, line, "stage %d has more than %d rows", reader.stages_read, GRID_ROWS);
    // The exact length is what lets the loop below read every column without a bounds check.
    if (length != GRID_COLS) return complain(reader, line, "grid line has %d characters, it needs %d", length, GRID_COLS);
    StageLayout& stage = reader.set->stages[reader.stages_read - 1];
    for (int col = 0; col < GRID_COLS; col++) {
        int type = cell_type(s[col]);
        if (type < 0)
            return complain(reader, line, "unknown brick character '%c' in column %d (use '.', 1-9 or A-F)", s[col],
                            col + 1);
        stage.grid[grid_index(col, reader.rows_in_stage)] = static_cast<int8_t>(type);
    }
    reader.rows_in_stage++;
    return true;
}

bool is_trailing_space(char c) { return c == '\r' || c == ' ' || c == '\t'; }

}  // namespace

bool read_level_text(const char* text, size_t length, const char* origin, StageSet& set, char* message,
                     size_t message_size) {
    TextReader reader{origin, &set, 0, 0, message, message_size};
    // A zero byte is no text: it would cut a name short, and the name would not read back.
    if (const char* zero = static_cast<const char*>(std::memchr(text, 0, length))) {
        int zero_line = 1;
        // Newlines before the zero byte are counted, so the message names the line it stands on.
        for (const char* c = text; c < zero; c++) zero_line += *c == '\n';
        return complain(reader, zero_line, "a zero byte, which no text holds");
    }
    int line = 0;
    size_t start = 0;
    while (start < length) {
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        // A last line without a newline ends at the text's end; start then moves past length and
        // the loop stops.
        size_t stop = end ? static_cast<size_t>(end - text) : length;
        line++;
        const char* s = text + start;
        size_t s_length = stop - start;
        start = stop + 1;
        while (s_length > 0 && is_trailing_space(s[s_length - 1])) s_length--;
        if (s_length == 0 || s[0] == '#') continue;
        // Only headers get the shortened length. A grid line cut to it would be reported with the
        // wrong character count.
        int shown = s_length > LINE_BYTES ? LINE_BYTES : static_cast<int>(s_length);
        bool header = s_length >= static_cast<size_t>(HEADER_WORD_LENGTH) &&
                      std::memcmp(s, HEADER_WORD, HEADER_WORD_LENGTH) == 0;
        // A grid line's length is checked in full, so it is passed unshortened.
        if (header ? !read_header(reader, line, s, shown)
                   : !read_grid_line(reader, line, s, s_length > INT_MAX ? INT_MAX : static_cast<int>(s_length)))
            return false;
    }
    // No header follows the last stage, so its row count is checked here, before the count of
    // stages.
    if (!close_stage(reader, line + 1)) return false;
    if (reader.stages_read != STAGE_COUNT)
        return complain(reader, line, "the source holds %d stages, the game needs %d", reader.stages_read, STAGE_COUNT);
    return true;
}

int format_level_text(const StageSet& set, char* out, int capacity) {
    int used = 0;
    auto put = [&](const char* s, int n) {
        // The strict comparison keeps one byte free for the closing zero. Once a piece does not
        // fit, used stays at -1 and later pieces are dropped, so no text with a gap can pass as
        // complete.
        if (used >= 0 && used + n < capacity) {
            std::memcpy(out + used, s, n);
            used += n;
        } else {
            used = -1;
        }
    };
    put(TEXT_HEADER, sizeof TEXT_HEADER - 1);
    for (int s = 0; s < STAGE_COUNT; s++) {
        const StageLayout& stage = set.stages[s];
        char header[16 + STAGE_NAME_BYTES];
        int n = std::snprintf(header, sizeof header, "\nstage %d:%s%.*s\n", s + 1, stage.name[0] ? " " : "",
                              STAGE_NAME_BYTES - 1, stage.name);
        put(header, n);
        for (int r = 0; r < GRID_ROWS; r++) {
            char row[GRID_COLS + 1];
            // The mask keeps the index within 0 to 15 whatever the cell holds.
            for (int c = 0; c < GRID_COLS; c++) row[c] = CELL_CHARACTERS[stage.grid[grid_index(c, r)] & 0x0F];
            row[GRID_COLS] = '\n';
            put(row, GRID_COLS + 1);
        }
    }
    // On failure the buffer may hold the start of the text with no closing zero; on success the
    // returned length leaves that zero out.
    if (used < 0) return -1;
    out[used] = 0;
    return used;
}
