// The help page: the controls, every capsule's picture and what it does, the brick kinds and
// the barrier, in the game's own font and pictures.
#include "help/help_page.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/help_line.h"
#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/controls.h"
#include "display/display.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/quit_prompt.h"
#include "help/key_help.h"
#include "help/page_look.h"
#include "game/screen_loop.h"

namespace {

constexpr int KEY_TEXT_X = 176;  // where the controls' explanations begin

constexpr int CELL = 16;      // capsules and bricks are 16 pixels wide and 32 high
constexpr int PICTURE_H = 32;
constexpr int PICTURE_ROW = PICTURE_H;  // rows of pictures touch, so every control fits
constexpr int SECTION_GAP = 2;
constexpr int HEADING_GAP = 2;   // below a section's heading, before its first line
// The controls are many: their lines sit a pixel closer than the page's, so the whole page,
// down to the barrier's last line, fits above the line at its foot.
constexpr int CONTROL_LINE = PAGE_LINE - 1;
constexpr int CAPSULE_TEXT_DX = 24;
constexpr int CAPSULE_COLUMN_W = 304;

// In the order of the capsule kinds.
constexpr const char* CAPSULE_TEXTS[CAPSULE_KINDS][2] = {
    {"BROAD", "a paddle twice as high"},
    {"GLUE", "the paddle holds the ball; click"},
    {"LASER", "click to shoot at the bricks"},
    {"EXTRA BALL", "one more ball in play"},
    {"TRIPLE BALL", "three more balls in play"},
    {"BOMB", "blows up the bricks around it"},
    {"DOUBLE SCORE", "bricks score double a while"},
};

struct BrickKind {
    int first_type, last_type;  // the brick types drawn side by side
    const char* what;
};

constexpr int FIRST_SPECIAL_TYPE = 13;
constexpr int LAST_SPECIAL_TYPE = 15;

constexpr BrickKind BRICK_KINDS[] = {
    {1, 7, "break with one hit"},
    {FIRST_SPECIAL_TYPE, LAST_SPECIAL_TYPE, "special: top points"},
    {BRICK_ARMOURED, BRICK_ARMOURED, "armoured: turns red"},
    {BRICK_SOLID, BRICK_SOLID, "solid: never breaks"},
};
constexpr int BRICK_ROWS = 2;
constexpr int BRICK_KIND_COUNT = sizeof BRICK_KINDS / sizeof BRICK_KINDS[0];

const char* const BARRIER_LINES[] = {
    "The barrier closes the field on the right. Every hit wears it down,",
    "and it falls at once when the last brick that can break is broken.",
    "Send a ball out on the right to reach the next stage. Losing your",
    "last ball sends you back a stage; on the first stage it costs a life.",
};

void heading(const char* text, int y) {
    textout_ex(back_buffer, font, text, PAGE_MARGIN_X, y, PAGE_HEADING_COLOUR, PAGE_GLYPHS_ONLY);
}

void text(const char* words, int x, int y, int colour = PAGE_TEXT_COLOUR) {
    textout_ex(back_buffer, font, words, x, y, colour, PAGE_GLYPHS_ONLY);
}

// A key's name as the page shows it; "" for none.
std::string key_name(int scancode) { return scancode == NO_KEY ? "" : scancode_to_name(scancode); }

std::string either(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? a + b : a + ", " + b;
}

// What the player presses for a line: the keys chosen in the controls, for the paddle's lines.
std::string control_keys(int line) {
    const int* k = controls.keys;
    switch (line) {
    case KEY_HELP_MOVE:
        return either(key_name(k[ROLE_UP]) + "/" + key_name(k[ROLE_DOWN]),
                      k[ROLE_UP_TOO] || k[ROLE_DOWN_TOO] ? key_name(k[ROLE_UP_TOO]) + "/" + key_name(k[ROLE_DOWN_TOO]) : "");
    case KEY_HELP_LAUNCH: return either(key_name(k[ROLE_LAUNCH]), key_name(k[ROLE_LAUNCH_TOO]));
    case KEY_HELP_PUSH: return either(key_name(k[ROLE_PUSH]), key_name(k[ROLE_PUSH_TOO]));
    default: return KEY_HELP[line].what;
    }
}

int draw_controls(int y) {
    heading("CONTROLS", y);
    y += PAGE_LINE + HEADING_GAP;
    for (int line = 0; line < static_cast<int>(std::size(KEY_HELP)); line++) {
        const HelpLine& control = KEY_HELP[line];
        const bool default_keys = std::equal(std::begin(controls.keys), std::end(controls.keys), DEFAULT_CONTROLS.keys);
        text(default_keys ? control.what : control_keys(line).c_str(), PAGE_MARGIN_X, y, PAGE_KEY_COLOUR);
        text(control.meaning, KEY_TEXT_X, y);
        y += CONTROL_LINE;
    }
    return y;
}

int draw_capsules(int y) {
    heading("CAPSULES: hit one with the ball to take it", y);
    y += PAGE_LINE + HEADING_GAP;
    const int rows = (CAPSULE_KINDS + 1) / 2;
    for (int kind = 0; kind < CAPSULE_KINDS; kind++) {
        const int x = PAGE_MARGIN_X + (kind / rows) * CAPSULE_COLUMN_W;
        const int top = y + (kind % rows) * PICTURE_ROW;
        draw_sprite(back_buffer, res_bitmap(OBJ_CAPSULE_FIRST + 2 * kind), x, top);
        text(CAPSULE_TEXTS[kind][0], x + CAPSULE_TEXT_DX, top + 6, PAGE_KEY_COLOUR);
        text(CAPSULE_TEXTS[kind][1], x + CAPSULE_TEXT_DX, top + 18);
    }
    return y + rows * PICTURE_ROW;
}

void draw_brick(int type, int x, int y) {
    blit(res_bitmap(OBJ_BRICK_SHEET), back_buffer, CELL * (type - 1), 0, x, y, CELL, PICTURE_H);
}

// The texts of a column of brick kinds start after that column's widest row of pictures.
int brick_text_dx(int column) {
    int widest = 0;
    for (int n = column * BRICK_ROWS; n < (column + 1) * BRICK_ROWS && n < BRICK_KIND_COUNT; n++)
        widest = std::max(widest, BRICK_KINDS[n].last_type - BRICK_KINDS[n].first_type + 1);
    return CELL * widest + 8;
}

int draw_bricks(int y) {
    heading("BRICKS", y);
    y += PAGE_LINE + HEADING_GAP;
    for (int n = 0; n < BRICK_KIND_COUNT; n++) {
        const BrickKind& kind = BRICK_KINDS[n];
        const int x = PAGE_MARGIN_X + (n / BRICK_ROWS) * CAPSULE_COLUMN_W;
        const int top = y + (n % BRICK_ROWS) * PICTURE_ROW;
        for (int type = kind.first_type; type <= kind.last_type; type++)
            draw_brick(type, x + CELL * (type - kind.first_type), top);
        text(kind.what, x + brick_text_dx(n / BRICK_ROWS), top + 12);
    }
    return y + BRICK_ROWS * PICTURE_ROW;
}

int draw_barrier(int y) {
    heading("THE BARRIER", y);
    y += PAGE_LINE + HEADING_GAP;
    draw_sprite(back_buffer, res_bitmap(OBJ_BARRIER_SEGMENT), PAGE_MARGIN_X, y);
    for (const char* line : BARRIER_LINES) {
        text(line, PAGE_MARGIN_X + 2 * CELL, y);
        y += PAGE_LINE;
    }
    return y;
}

void draw_help_page() {
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    textout_centre_ex(back_buffer, font, "HOW TO PLAY QUELB", SCREEN_W_PX / 2, PAGE_TITLE_Y, PAGE_HEADING_COLOUR, PAGE_GLYPHS_ONLY);
    int y = draw_controls(24);
    y = draw_capsules(y + SECTION_GAP);
    y = draw_bricks(y + SECTION_GAP);
    draw_barrier(y + SECTION_GAP);
    textout_centre_ex(back_buffer, font, "Press any key or click to return", SCREEN_W_PX / 2,
                      PAGE_HINT_Y, PAGE_HINT_COLOUR, PAGE_GLYPHS_ONLY);
}

}  // namespace

namespace {

bool help_closed;

// Any key or click closes the page; the window's keys were answered before it.
bool help_respond(const InputEvent& event) {
    if (event.kind == EVENT_KEY || (event.kind == EVENT_BUTTON && event.button == MOUSE_BUTTON_1)) help_closed = true;
    return true;
}

bool help_done() { return help_closed; }

constexpr Screen HELP_SCREEN = {SCREEN_HELP, help_respond, nullptr, draw_help_page, help_done, true, false, true, GATHER_KEYS | GATHER_MOUSE};

}  // namespace

void show_help_page() {
    // F1 itself must neither close the page at once nor repeat into it.
    wait_until_key_up(KEY_F1);
    help_closed = false;
    run_screen(HELP_SCREEN);
    input_forget_typed_keys();
    // A click that closes the page must not also start a game on the title.
    wait_until_buttons_up();
    discard_waiting_ticks();
}
