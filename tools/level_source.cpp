// Parsing, checking and compiling the stage layouts.
#include "level_source.h"

#include <fstream>
#include <sstream>

namespace quelb_tools {

namespace {

// Turns the text of the stage source into checked grids and packs those grids into the level
// file's bytes. parse_level_source reads line by line and stops at the first fault by throwing an
// error that names the origin and line. Its result is what compile_levels needs: exactly STAGES
// layouts with cell values that fit four bits. check_stage looks at one parsed layout for play
// problems, and collects them as messages instead of throwing.
constexpr char EMPTY_CELL = '.';
constexpr const char* HEADER_WORD = "stage ";

// Maps '.' to 0, '1' to '9' to 1 to 9 and 'A' to 'F' to 10 to 15. Lower-case letters are unknown
// and give -1, which the caller reports because it knows the line and column.
int cell_type(char c) {
    if (c == EMPTY_CELL) return 0;
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void fail(const std::string& origin, int line, const std::string& message) {
    throw LevelSourceError(origin + ":" + std::to_string(line) + ": " + message);
}

// Armoured bricks (9) and the types above them count as breakable; only empty cells and solid
// bricks (8) do not.
bool breakable(int type) { return type > 0 && type != SOLID; }

}  // namespace

std::vector<StageLayout> parse_level_source(const std::string& text, const std::string& origin) {
    std::vector<StageLayout> stages;
    int rows_in_stage = 0;
    // Runs when the next header appears and once more after the last line, since only then is it
    // clear that a stage has too few rows. Before the first header there is no stage to check.
    auto close_stage = [&](int line) {
        if (!stages.empty() && rows_in_stage != ROWS)
            fail(origin, line, "stage " + std::to_string(stages.size()) + " has " + std::to_string(rows_in_stage) +
                                   " rows, it needs " + std::to_string(ROWS));
    };
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        line++;
        std::string s = raw;
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
        // Blank lines and comments are skipped even between grid rows, and do not count as rows.
        // The '#' must be the first character: after a space it is read as a grid line.
        if (s.empty() || s[0] == '#') continue;
        if (s.compare(0, 6, HEADER_WORD) == 0) {
            close_stage(line);
            if (static_cast<int>(stages.size()) == STAGES)
                fail(origin, line, "the source holds more than " + std::to_string(STAGES) + " stages, the game needs " +
                                       std::to_string(STAGES));
            size_t colon = s.find(':');
            // The number lies between the six characters of "stage " and the colon: "stage 7:
            // Title" has its colon at index 7, so one character is taken. Without a colon the rest
            // of the line is the number and the title stays empty.
            std::string number = s.substr(6, colon == std::string::npos ? std::string::npos : colon - 6);
            int expected = static_cast<int>(stages.size()) + 1;
            // The number is compared as text, so "07" is refused, as are stages that are repeated,
            // skipped or out of order.
            if (number != std::to_string(expected))
                fail(origin, line, "expected the header of stage " + std::to_string(expected) + ", found '" + s + "'");
            StageLayout stage;
            stage.line = line;
            if (colon != std::string::npos) {
                stage.title = s.substr(colon + 1);
                while (!stage.title.empty() && stage.title[0] == ' ') stage.title.erase(0, 1);
            }
            stages.push_back(stage);
            rows_in_stage = 0;
            continue;
        }
        if (stages.empty()) fail(origin, line, "grid line before the first 'stage N:' header");
        if (rows_in_stage == ROWS)
            fail(origin, line, "stage " + std::to_string(stages.size()) + " has more than " + std::to_string(ROWS) + " rows");
        // This check must precede the loop below, which reads s[col] for all COLS columns.
        if (static_cast<int>(s.size()) != COLS)
            fail(origin, line, "grid line has " + std::to_string(s.size()) + " characters, it needs " + std::to_string(COLS));
        for (int col = 0; col < COLS; col++) {
            int type = cell_type(s[col]);
            if (type < 0)
                fail(origin, line, std::string("unknown brick character '") + s[col] + "' in column " +
                                       std::to_string(col + 1) + " (use '.', 1-9 or A-F)");
            // Text arrives row by row but cells are stored column by column: column 2, row 3 goes
            // to index 2 * 11 + 3 = 25.
            stages.back().cells[col * ROWS + rows_in_stage] = static_cast<uint8_t>(type);
        }
        rows_in_stage++;
    }
    // A last stage that ends too early is reported one line past the end, where its next row was
    // due.
    close_stage(line + 1);
    if (static_cast<int>(stages.size()) != STAGES)
        fail(origin, line, "the source holds " + std::to_string(stages.size()) + " stages, the game needs " +
                               std::to_string(STAGES));
    return stages;
}

std::vector<uint8_t> compile_levels(const std::vector<StageLayout>& stages) {
    if (static_cast<int>(stages.size()) != STAGES)
        throw std::invalid_argument("compile_levels needs exactly " + std::to_string(STAGES) + " stages");
    std::vector<uint8_t> bytes(LEVEL_BYTES);
    for (int s = 0; s < STAGES; s++)
        for (int pair = 0; pair < COLS / 2; pair++)
            for (int row = 0; row < ROWS; row++) {
                int low = stages[s].at(2 * pair, row), high = stages[s].at(2 * pair + 1, row);
                // The bytes of one column pair and row lie together, one per stage. In stage index
                // 0, types 1 and 8 at columns 2 and 3 of row 3 are pair 1: offset (1 * 11 + 3) *
                // 32 = 448, value 0x81.
                bytes[(pair * ROWS + row) * STAGES + s] = static_cast<uint8_t>((low & 0x0F) | (high & 0x0F) << 4);
            }
    return bytes;
}

std::vector<std::string> check_stage(const StageLayout& stage) {
    std::vector<std::string> problems;
    int breakables = 0;
    for (uint8_t t : stage.cells) breakables += breakable(t) ? 1 : 0;
    if (breakables == 0) problems.push_back("holds no breakable brick");
    // Flood from every non-solid cell of column 0, where the paddle sends the ball in.
    std::array<bool, COLS * ROWS> reached{};
    std::vector<int> todo;
    for (int row = 0; row < ROWS; row++)
        if (stage.at(0, row) != SOLID) {
            // Column 0 starts at index 0, so the row number is also the cell index here.
            reached[row] = true;
            todo.push_back(row);
        }
    while (!todo.empty()) {
        int cell = todo.back();
        todo.pop_back();
        // Undoes the column-major index: cell 25 is column 2, row 3.
        int col = cell / ROWS, row = cell % ROWS;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            int c = col + step[0], r = row + step[1];
            // The bounds must be tested on column and row, before they are joined. Row -1 of
            // column 2 would give index 21, which is the bottom cell of column 1, and the flood
            // would leak round the edge.
            if (c < 0 || c >= COLS || r < 0 || r >= ROWS) continue;
            int next = c * ROWS + r;
            // Only solid bricks stop the flood; breakable ones let it through, as play can clear
            // them. Cells are marked when pushed, so none enters the list twice and the loop ends.
            if (reached[next] || stage.cells[next] == SOLID) continue;
            reached[next] = true;
            todo.push_back(next);
        }
    }
    for (int col = 0; col < COLS; col++)
        for (int row = 0; row < ROWS; row++)
            if (breakable(stage.at(col, row)) && !reached[col * ROWS + row])
                problems.push_back("breakable brick at column " + std::to_string(col + 1) + ", row " +
                                   std::to_string(row + 1) + " is sealed in by solid bricks");

    // The stage is left through the right edge once the barrier falls.
    bool way_out = false;
    // One reached cell in the last column is enough.
    for (int row = 0; row < ROWS; row++) way_out = way_out || reached[(COLS - 1) * ROWS + row];
    if (!way_out) problems.push_back("no way out to the right edge");

    // A ball that settles on the bottom wall rolls along the bottom row for good; between two
    // solid bricks there, nothing would ever bring it back to the paddle.
    const int bottom = ROWS - 1;
    int last_solid = -1;
    for (int col = 0; col < COLS; col++) {
        if (stage.at(col, bottom) != SOLID) continue;
        // A difference of 1 means neighbouring bricks with no gap. Solid bricks at indexes 5 and 8
        // are reported as columns 6 and 9. Breakable bricks in between make no difference, since
        // they can be cleared away.
        if (last_solid >= 0 && col - last_solid > 1)
            problems.push_back("a ball could be trapped in the bottom row between the solid bricks at columns " +
                               std::to_string(last_solid + 1) + " and " + std::to_string(col + 1));
        last_solid = col;
    }
    return problems;
}

std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quelb_tools
