// The title screen, the name entry, the top-ten table and the help page behind F1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "base/ticks.h"
#include "help/help_page.h"
#include "help/key_help.h"
#include "help/page_look.h"
#include "scores/title.h"
#include "scores_support.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// Painted over both the screen and the back buffer before each test, so a pixel still of this
// colour has been neither drawn on nor cleared since.
constexpr int UNTOUCHED = 0x2040A0;
constexpr int HOLD_POLLS = 3;  // how often the game looks at a held key or button before it comes up

constexpr int RED = 0xFF0000, WHITE = 0xFFFFFF, GREEN = 0x00E100, RULE = 0x00001F;

// Builds what the keyboard buffer holds: the scancode in the high byte, the character in the low
// one. Only a to z get a scancode of their own ('c' gives KEY_A + 2); capitals, digits and signs
// all go out with KEY_A, so their tests pass only if the character is taken from the low byte.
int press(char c) { return (KEY_A + (c >= 'a' ? c - 'a' : 0)) << 8 | c; }
constexpr int BACKSPACE = KEY_BACKSPACE << 8 | 8;
constexpr int ENTER = KEY_ENTER << 8 | 13;

// The length is bounded by NAME_BYTES because a name that fills its entry has no closing zero
// byte.
std::string name_of(int entry) {
    return std::string(score_table[entry].name, strnlen(score_table[entry].name, NAME_BYTES));
}

void fill_table() {
    const char* names[SCORE_ENTRIES] = {"ADA", "BOB", "CY", "DEE", "EVE", "FAY", "GUS", "HAL", "IDA", ""};
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        std::memset(score_table[k].name, 0, NAME_BYTES);
        std::strcpy(score_table[k].name, names[k]);
        score_table[k].score = k == SCORE_ENTRIES - 1 ? 0 : 90000 - 10000 * k;
    }
}

class Screens : public GameTest {
protected:
    Watchdog watchdog;
    TempWorkDir dir;  // where a name typed into the table is saved
    void SetUp() override {
        GameTest::SetUp();
        clear_to_color(screen, UNTOUCHED);
        clear_to_color(back_buffer, UNTOUCHED);
        key[KEY_ESC] = 0;
        mouse_b = 0;
    }
    void TearDown() override {
        key[KEY_ESC] = 0;
        mouse_b = 0;
        GameTest::TearDown();
    }
    // Button 1 goes down now and comes up once the game has waited for it a little.
    void click() { fake::hold_button(MOUSE_BUTTON_1, HOLD_POLLS); }
    // Escape is given in both forms, as a key waiting in the buffer and as a key held down,
    // because the two are separate states that the game can look at.
    void escape() {
        fake::keys.push_back(KEY_ESC << 8 | 27);
        fake::hold_key(KEY_ESC, HOLD_POLLS);
    }
};

// ---- the table

using TopTen = Screens;

// The score's white figures over a red copy one pixel lower, right edge at x.
std::string score_at(BITMAP* bmp, int right, int y, const char* digits) {
    int w = text_length(font, digits), h = text_height(font);
    // One row more than the font is high, to hold the bottom row of the red copy.
    BITMAP* ref = create_bitmap(w, h + 1);
    clear_to_color(ref, 0);
    // Red goes first so that the white figures win wherever the two overlap.
    textout_ex(ref, font, digits, 0, 1, RED, -1);
    textout_ex(ref, font, digits, 0, 0, WHITE, -1);
    std::string result;
    for (int gy = 0; gy <= h && result.empty(); gy++)
        for (int gx = 0; gx < w && result.empty(); gx++) {
            int want = getpixel(ref, gx, gy) & 0xFFFFFF;
            // Zero in the reference means that neither copy has a pixel there, so the background
            // is not compared. The right edge is exclusive: five figures of 8 pixels ending at 328
            // are compared from x 288 to 327.
            if (want && pixel(bmp, right - w + gx, y + gy) != want)
                result = std::string(digits) + ": pixel (" + std::to_string(right - w + gx) + ", " +
                         std::to_string(y + gy) + ") wrong";
        }
    destroy_bitmap(ref);
    return result;
}

TEST_F(TopTen, EveryTextAndRuleAtItsPlaceAndColour) {
    fill_table();
    score_table[0].score = 4294967295u;
    draw_top_ten(248, 222);
    for (int r = 0; r < SCORE_ENTRIES; r++) {
        int y = 222 + 12 * r;
        std::string rank = std::to_string(r + 1) + ".";
        EXPECT_EQ(text_right_at(back_buffer, 248, y, rank.c_str(), RED, 1), "");
        EXPECT_EQ(text_at(back_buffer, 330, y, score_table[r].name, GREEN, -1), "");
        EXPECT_EQ(score_at(back_buffer, 328, y, std::to_string(score_table[r].score).c_str()), "");
        for (int x = 246; x <= 326; x += 10) EXPECT_EQ(pixel(back_buffer, x, y + 8), RULE) << r;
        EXPECT_EQ(pixel(back_buffer, 326, y + 8), RULE) << r;
        EXPECT_NE(pixel(back_buffer, 245, y + 8), RULE) << r;
        EXPECT_NE(pixel(back_buffer, 327, y + 8), RULE) << r;
        EXPECT_NE(pixel(back_buffer, 300, y + 9), RULE) << r;
    }
    EXPECT_EQ(text_at(back_buffer, 282, 202, "** TOP TEN **", RED, -1), "");
    EXPECT_EQ(pixel(back_buffer, 282, 202 + 7), UNTOUCHED) << "the heading's cells stay clear";
}

// While an assist is chosen the table shown is the assisted games' own, and its heading says so,
// centred over the same table.
TEST_F(TopTen, TheAssistedGamesTableSaysSo) {
    fill_table();
    run_settings.extra_lives = 1;
    draw_top_ten(248, 222);
    run_settings = DEFAULT_SETTINGS;
    EXPECT_EQ(text_at(back_buffer, 246, 202, "** ASSISTED TOP TEN **", RED, -1), "");
}

TEST_F(TopTen, ANameWithoutAZeroByteShowsItsSixteenCharactersOnly) {
    fill_table();
    std::memcpy(score_table[3].name, "ABCDEFGHIJKLMNOP", 16);
    score_table[4].score = 0x54535251;  // "QRST" in memory right after the name
    draw_top_ten(248, 222);
    int y = 222 + 12 * 3;
    EXPECT_EQ(text_at(back_buffer, 330, y, "ABCDEFGHIJKLMNOP", GREEN, -1), "");
    // Looks at the eight character cells after the sixteenth, x 458 to 521, where the bytes of the
    // score would show if the drawing ran on past the name.
    for (int x = 330 + 16 * 8; x < 330 + 24 * 8; x++)
        for (int dy = 0; dy < 8; dy++) ASSERT_EQ(pixel(back_buffer, x, y + dy), UNTOUCHED) << x;
}

// ---- the name entry

using NameEntry = Screens;

struct EntryCase {
    const char* what;
    std::vector<int> keys;
    std::string name;
};

std::vector<int> typed(const std::string& text) {
    std::vector<int> keys;
    for (char c : text) keys.push_back(press(c));
    return keys;
}

// The left side is taken by value, so a chain of several parts grows one copy and leaves the named
// vectors alone.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(NameEntry, KeysThroughTheKeyboardBuffer) {
    // Fifteen characters are the limit and later ones are dropped, not exchanged for the last.
    // With a to p typed, p is dropped, Backspace then removes o, and z takes its place. Keys
    // behind Enter still count: "ab", Enter, "cd" and Backspace leave "abc".
    const EntryCase cases[] = {
        {"typed characters", typed("Zoe 7!~") + std::vector<int>{ENTER}, "Zoe 7!~"},
        {"Enter alone", {ENTER}, ""},
        {"fifteen at most", typed("abcdefghijklmnopq") + std::vector<int>{ENTER},
         "abcdefghijklmno"},
        {"Backspace after fifteen", typed("abcdefghijklmnop") + std::vector<int>{BACKSPACE} +
                                        typed("z") + std::vector<int>{ENTER},
         "abcdefghijklmnz"},
        {"Backspace on empty", std::vector<int>{BACKSPACE, BACKSPACE} + typed("x") +
                                   std::vector<int>{ENTER},
         "x"},
        {"keys waiting behind Enter",
         typed("ab") + std::vector<int>{ENTER} + typed("cd") + std::vector<int>{BACKSPACE},
         "abc"},
        {"ignored keys",
         {KEY_ENTER_PAD << 8 | 13, KEY_ESC << 8 | 27, KEY_TAB << 8 | 9, KEY_LEFT << 8,
          KEY_F1 << 8, KEY_DEL << 8 | 127, KEY_E << 8 | 0xE9, KEY_A << 8 | 0xFF, press('q'),
          ENTER},
         "q"},
        {"characters beyond Latin-1 (s with caron, euro sign, a CJK ideograph)",
         {fake::wide_key(0x161, KEY_S), press('r'), fake::wide_key(0x20AC, KEY_E),
          fake::wide_key(0x4E2D, KEY_Z), ENTER},
         "r"},
    };
    for (const EntryCase& c : cases) {
        // Every byte of the table is made non-zero first, so the checks below can tell bytes that
        // the name entry cleared from bytes it never wrote.
        std::memset(score_table, 0x55, sizeof score_table);
        fake::keys.assign(c.keys.begin(), c.keys.end());
        tick_counter = 0;
        fake::rest_calls = 0;
        int pending = 4;
        enter_name(pending);
        EXPECT_EQ(pending, -1) << c.what;
        EXPECT_EQ(name_of(4), c.name) << c.what;
        // The whole rest of the name must be zero, not just one closing byte, so nothing of an
        // earlier name stays in the table.
        for (size_t i = c.name.size(); i < NAME_BYTES; i++)
            EXPECT_EQ(score_table[4].name[i], 0) << c.what << " byte " << i;
        EXPECT_EQ(score_table[4].score, 0x55555555u) << c.what;
        EXPECT_EQ(score_table[3].name[0], 0x55) << c.what;
        // Each key costs one rest, Enter and ignored keys included, so "Enter alone" takes exactly
        // one.
        EXPECT_EQ(fake::rest_calls, static_cast<int>(c.keys.size())) << c.what << ": a tick per key";
        EXPECT_TRUE(fake::keys.empty()) << c.what;
    }
}

TEST_F(NameEntry, DrawsThePromptAndTheNameOnTheScreenOnly) {
    fake::keys = {ENTER};
    int pending = 0;
    enter_name(pending);
    EXPECT_EQ(text_at(screen, 275, 202, "ENTER YOUR NAME", RED, 1), "");
    EXPECT_EQ(text_at(screen, 330, 222, "<", WHITE, 1), "");
    // The cursor fills the single cell at x 330 to 337, so the next cell must be as it was. The
    // entry draws straight to the screen, which is why the back buffer is checked for no change.
    EXPECT_EQ(pixel(screen, 330 + 8, 222), UNTOUCHED);
    EXPECT_EQ(pixel(back_buffer, 280, 205), UNTOUCHED);

    // Painted afresh so that the first prompt and cursor cannot satisfy the checks of the second
    // run.
    clear_to_color(screen, UNTOUCHED);
    const std::vector<int> keys = typed("Abc") + std::vector<int>{ENTER};
    fake::keys.assign(keys.begin(), keys.end());
    pending = 9;
    enter_name(pending);
    EXPECT_EQ(text_at(screen, 330, 222 + 12 * 9, "Abc<", WHITE, 1), "");
    EXPECT_EQ(pixel(screen, 330 + 4 * 8, 222 + 12 * 9), UNTOUCHED);
}

TEST_F(NameEntry, BackspaceBlanksSixteenCellsAndRedrawsNameAndCursor) {
    const std::vector<int> keys = typed("abcdefghij") + std::vector<int>{BACKSPACE, ENTER};
    fake::keys.assign(keys.begin(), keys.end());
    int pending = 2;
    enter_name(pending);
    int y = 222 + 24;
    // Nine letters are left of ten; with the cursor and six blanks they make up the sixteen cells.
    // The blanks are drawn with a background, which is what wipes out the old cursor, and the cell
    // after them at x 458 stays untouched.
    EXPECT_EQ(text_at(screen, 330, y, "abcdefghi<      ", WHITE, 1), "");
    EXPECT_EQ(pixel(screen, 330 + 16 * 8, y), UNTOUCHED);

    clear_to_color(screen, UNTOUCHED);
    // Backspace on an empty name still redraws all sixteen cells: the cursor and fifteen blanks.
    fake::keys = {BACKSPACE, ENTER};
    pending = 2;
    enter_name(pending);
    EXPECT_EQ(text_at(screen, 330, y, "<               ", WHITE, 1), "");
}

TEST_F(NameEntry, EnterClosesOnlyOnceNoKeyIsWaiting) {
    // Keys typed while Enter's tick is being waited for still count.
    fake::keys = {press('a'), ENTER};
    int rests = 0;
    // Rest 1 belongs to 'a' and rest 2 to Enter. The 'b' arrives during rest 2, so the entry finds
    // a key waiting and goes on, then closes after it without a second Enter. The hook also moves
    // the tick counter, without which the wait for a tick would not end.
    fake::on_rest = [&] {
        if (++rests == 2) fake::keys.push_back(press('b'));
        tick_counter++;
    };
    int pending = 1;
    enter_name(pending);
    EXPECT_EQ(name_of(1), "ab");
}

TEST_F(NameEntry, WaitsForTheFirstKeyInOneMillisecondRests) {
    // Nobody types for a while: each look at the keyboard is followed by a rest of 1 ms, as in
    // every other waiting loop, and a tick passes every eight or nine of them.
    constexpr int LOOKS_BEFORE_TYPING = 200;
    int looks = 0, looks_since_rest = 0, most_looks_between_rests = 0, rests = 0;
    // Counts the looks at the keyboard since the last rest; the rest hook sets that count back to
    // zero. A loop that looked twice in a row would raise the maximum to 2.
    fake::on_keypressed = [&] {
        if (++looks > LOOKS_BEFORE_TYPING) return;  // typing: keys are taken one a tick
        most_looks_between_rests = std::max(most_looks_between_rests, ++looks_since_rest);
        // The keys come in the end anyway, so a loop that never rests still stops.
        if (looks == LOOKS_BEFORE_TYPING) fake::keys = {press('N'), press('o'), ENTER};
    };
    fake::on_rest = [&] {
        looks_since_rest = 0;
        if (++rests % 8 == 0) tick_counter++;
    };
    tick_counter = 0;
    int pending = 3;
    enter_name(pending);
    EXPECT_EQ(most_looks_between_rests, 1) << "no second look at the keyboard without a rest";
    // Between 200 looks there are 199 gaps, and each must hold a rest.
    EXPECT_GE(rests, LOOKS_BEFORE_TYPING - 1);
    EXPECT_EQ(std::count(fake::rest_ms.begin(), fake::rest_ms.end(), 1u), rests) << "each rest 1 ms";
    EXPECT_EQ(name_of(3), "No") << "the characters and their order as typed";
    EXPECT_EQ(text_at(screen, 330, 222 + 12 * 3, "No<", WHITE, 1), "");
    // Some 25 ticks went by in the 200 rests, so a count of zero shows that the entry resets the
    // counter before it returns.
    EXPECT_EQ(tick_counter.load(), 0) << "the waiting is not title time";
}

// ---- the title loop

using Title = Screens;

TEST_F(Title, OnePassPerTickUntilAClickShowingTheWholeTitle) {
    fill_table();
    score_table[9].score = 1;  // a score of 0 does not enter
    score = 0;
    // a title picture wide enough to lie under the version label
    const int title = object_colour(OBJ_TITLE);
    destroy_bitmap(res_bitmap(OBJ_TITLE));
    // The title tests below find this picture with its top left corner at (200, 100), so it covers
    // x 200 to 459 and y 100 to 195. The version label starts at x 442 and therefore lies partly
    // on it.
    resources[OBJ_TITLE].dat = create_bitmap(260, 96);
    clear_to_color(res_bitmap(OBJ_TITLE), title);
    int rests = 0;
    fake::on_rest = [&] {
        if (++rests == 3) click();
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_PLAY);
    // One rest a pass, with the button going down in the third, means that no further pass is
    // started once the click is seen.
    EXPECT_EQ(rests, 3);
    EXPECT_EQ(mouse_b, 0) << "returns only after the release";
    EXPECT_EQ(tick_counter.load(), 0);

    // the last frame shown
    EXPECT_EQ(text_at(screen, 320 - text_length(font, "Click to start") / 2, 400,
                      "Click to start", WHITE, 1), "");
    EXPECT_EQ(text_at(screen, 282, 202, "** TOP TEN **", RED, -1), "");
    EXPECT_EQ(text_at(screen, 330, 222, "ADA", GREEN, -1), "");
    EXPECT_EQ(text_right_at(screen, 248, 330, "10.", RED, 1), "");
    EXPECT_EQ(pixel(screen, 200, 100), title);
    EXPECT_EQ(pixel(screen, 459, 195), title);
    EXPECT_EQ(pixel(screen, 460, 195), 1);
    EXPECT_EQ(pixel(screen, 199, 100), 1);
    EXPECT_EQ(pixel(screen, 200, 99), 1);
    EXPECT_EQ(text_at(screen, 442, 140, "1.17", 0x686868, -1), "");
    EXPECT_EQ(pixel(screen, 442 + 7, 140), title) << "the version is drawn over the picture";
    EXPECT_EQ(pixel(screen, 5, 5), 1);
    EXPECT_EQ(pixel(back_buffer, 320, 400), 1) << "cleared after the frame is shown";
    EXPECT_TRUE(name_of(9).empty());
}

TEST_F(Title, AScoreThatEntersAsksForANameInTheFirstPassOnly) {
    fill_table();
    score = 75000;  // enters at index 2
    // Sixteen bytes are copied: the blanks, the zero byte written out and the literal's own
    // closing zero.
    std::memcpy(placeholder_name, "              \0", 16);
    const std::vector<int> keys = typed("Zed") + std::vector<int>{ENTER};
    fake::keys.assign(keys.begin(), keys.end());
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        // pass 1 takes rest 1, its name entry rests 2 to 5; pass 2 takes rest 6
        if (rests == 6) fake::keys = {press('x'), ENTER};
        if (rests == 7) click();
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_PLAY);
    EXPECT_EQ(rests, 7);
    EXPECT_EQ(score_table[2].score, 75000u);
    EXPECT_EQ(name_of(2), "Zed");
    EXPECT_EQ(name_of(3), "CY");
    // The new entry pushes the lower ones down by one, so CY moves from index 2 to index 3 with
    // its score.
    EXPECT_EQ(score_table[3].score, 70000u);
    // The 'x' and the Enter handed over at rest 6 are still unread, so the second pass neither
    // asked for a name nor emptied the buffer.
    EXPECT_EQ(fake::keys.size(), 2u) << "no second name entry";
    EXPECT_EQ(text_at(screen, 330, 222 + 24, "Zed", GREEN, -1), "");
}

TEST_F(Title, AClickDuringTheNameEntryEndsTheTitleAfterIt) {
    fill_table();
    score = 0;  // the first title of a run: 0 enters at the empty entry 9
    const std::vector<int> keys = typed("Al") + std::vector<int>{ENTER};
    fake::keys.assign(keys.begin(), keys.end());
    int rests = 0;
    fake::on_rest = [&] {
        if (++rests == 2) click();
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_PLAY);
    // One rest for the pass and three for 'A', 'l' and Enter. The click at rest 2 does not cut the
    // entry short, and no second pass follows it.
    EXPECT_EQ(rests, 4);
    EXPECT_EQ(name_of(9), "Al");
}

// The last click of a game may still be held when the title comes: it starts nothing, so the
// name is asked for and the game waits for a new click.
TEST_F(Title, AButtonStillHeldFromTheGameStartsNothingTheNameComesFirst) {
    fill_table();
    score = 85000;
    std::memcpy(placeholder_name, "              \0", 16);
    fake::keys = {press('a'), ENTER};
    mouse_b = MOUSE_BUTTON_1;
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        if (rests == 4) mouse_b = 0;  // let go after the entry
        if (rests == 6) click();
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_PLAY);
    EXPECT_EQ(rests, 6);
    EXPECT_EQ(name_of(1), "a");
    EXPECT_EQ(score_table[1].score, 85000u);
    EXPECT_TRUE(fake::keys.empty());
}

TEST_F(Title, EscapeThenAnotherKeyGoesOnEscapeTwiceQuits) {
    fill_table();
    score_table[9].score = 1;
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        if (rests == 2) escape();                      // pass 2 opens the prompt
        if (rests == 4) fake::keys.push_back(press('k'));  // its second pass: go on
        if (rests == 6) escape();                      // pass 4 opens it again
        if (rests == 8) escape();                      // and Escape confirms
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_QUIT);
    // Rests 1, 2, 5 and 6 are title passes, 3 and 4 the first prompt, 7 and 8 the second.
    EXPECT_EQ(rests, 8);
    EXPECT_EQ(pixel(screen, 205, 220), 0x000000) << "the prompt box is still shown";
    EXPECT_EQ(pixel(screen, 206, 221), WHITE);
}

// ---- the help page behind F1

using HelpPage = Screens;

// The page shown, and closed by a key at its first wait: `screen` keeps what it showed.
void show_help_page_once() {
    fake::on_rest = [] {
        fake::keys.push_back(press('a'));
        tick_counter++;
    };
    show_help_page();
}

// Counts exact matches over the whole bitmap, so it can stand for one picture only while no other
// picture on the page has the same colour.
int pixels_of(BITMAP* bmp, int colour) {
    int n = 0;
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) n += pixel(bmp, x, y) == colour;
    return n;
}

TEST_F(HelpPage, ShowsEveryCapsuleTheBrickKindsAndTheBarrier) {
    show_help_page_once();
    const int whole_picture = 16 * 32;
    for (int kind = 0; kind < CAPSULE_KINDS; kind++)
        EXPECT_EQ(pixels_of(screen, object_colour(OBJ_CAPSULE_FIRST + 2 * kind)), whole_picture) << kind;
    for (int type : {1, 2, 3, 4, 5, 6, 7, BRICK_SOLID, BRICK_ARMOURED, 13, 14, 15})
        EXPECT_EQ(pixels_of(screen, brick_image_colour(type - 1)), whole_picture) << type;
    EXPECT_EQ(pixels_of(screen, object_colour(OBJ_BARRIER_SEGMENT)), whole_picture);
    const char* title = "HOW TO PLAY QUELB";
    EXPECT_EQ(text_at(screen, 320 - text_length(font, title) / 2, 8, title, RED, -1), "");
    EXPECT_EQ(pixel(back_buffer, 320, 12), BACKGROUND_COLOUR) << "the back buffer is left clear";
}

// Every control of the one record, keys and mouse alike, fits between the margins above the
// page's foot.
TEST_F(HelpPage, ShowsEveryControlWithinTheMarginsAboveTheFoot) {
    show_help_page_once();
    int last_y = 0;
    for (const HelpLine& control : KEY_HELP) {
        int y = last_y + 1;
        while (y < PAGE_HINT_Y && !text_at(screen, PAGE_MARGIN_X, y, control.what, PAGE_KEY_COLOUR, -1).empty()) y++;
        ASSERT_LT(y + text_height(font), PAGE_HINT_Y) << control.what << ": not on the page above its foot";
        int x = PAGE_MARGIN_X + text_length(font, control.what);
        while (x < SCREEN_W_PX && !text_at(screen, x, y, control.meaning, PAGE_TEXT_COLOUR, -1).empty()) x++;
        EXPECT_LE(x + text_length(font, control.meaning), SCREEN_W_PX - PAGE_MARGIN_X) << control.meaning;
        last_y = y;
    }
}

// The page's last lines (the barrier's) end above the line at its foot: at the foot's height,
// and the pixel row over it, nothing but that line is drawn.
TEST_F(HelpPage, NothingElseReachesTheLineAtItsFoot) {
    show_help_page_once();
    int others = 0;
    for (int y = PAGE_HINT_Y - 1; y < PAGE_HINT_Y + text_height(font); y++)
        for (int x = 0; x < SCREEN_W_PX; x++) {
            const int c = pixel(screen, x, y);
            others += c != BACKGROUND_COLOUR && c != PAGE_HINT_COLOUR;
        }
    EXPECT_EQ(others, 0);
}

TEST_F(HelpPage, AnyKeyOrClickReturnsAndNeitherIsLeftOver) {
    for (bool by_click : {false, true}) {
        fake::reset();
        tick_counter = 0;
        int rests = 0;
        fake::on_rest = [&] {
            if (++rests == 3) {
                if (by_click) {
                    fake::hold_button(MOUSE_BUTTON_1, HOLD_POLLS, [] {
                        tick_counter += 20;  // the hand on the button is no play time
                    });
                } else {
                    fake::keys.push_back(press('a'));
                }
            }
            tick_counter++;
        };
        show_help_page();
        const char* what = by_click ? "click" : "key";
        EXPECT_EQ(rests, 3) << what;
        EXPECT_EQ(mouse_b, 0) << what << ": returns once the button is up, so the title does not start";
        EXPECT_TRUE(fake::keys.empty()) << what;
        // The 20 ticks added while the button is held must be gone on return, or the caller would
        // take them for time to catch up on.
        EXPECT_LE(tick_counter.load(), 1) << what;
    }
}

TEST_F(HelpPage, F1HeldDoesNotCloseThePageItOpened) {
    const int f1 = KEY_F1 << 8;
    fake::keys = {f1};  // F1 itself, and its repeats while held
    fake::hold_key(KEY_F1, HOLD_POLLS, [f1] { fake::keys.push_back(f1); });
    int rests = 0;
    fake::on_rest = [&] {
        if (++rests == 2) fake::keys.push_back(press('a'));
        tick_counter++;
    };
    show_help_page();
    // Had F1 or one of its repeats counted as the closing key, the page would have ended before
    // the 'a' of rest 2.
    EXPECT_EQ(rests, 2);
}

TEST_F(HelpPage, F1OnTheTitleOpensItAndTheTitleGoesOnAfter) {
    fill_table();
    score_table[9].score = 1;  // a score of 0 does not enter
    score = 0;
    int rests = 0;
    // F1 goes down during the second pass's rest; the page spins until it is up again.
    fake::on_rest = [&] {
        rests++;
        if (rests == 2) {
            // Only the key's held state is set and nothing goes into the buffer, so the title has
            // to notice F1 from that state.
            fake::hold_key(KEY_F1, HOLD_POLLS);
        }
        if (rests == 4) fake::keys.push_back(press('a'));  // closes the page
        if (rests == 6) click();                          // a click on the title starts a game
        tick_counter++;
    };
    EXPECT_EQ(title_screen(), TITLE_PLAY);
    // Two rests for the title, two for the page and two for the title again. The 'a' that closes
    // the page does not reach the title.
    EXPECT_EQ(rests, 6);
    const char* words = "Click to start";
    EXPECT_EQ(text_at(screen, 320 - text_length(font, words) / 2, 400, words, WHITE, 1), "")
        << "the title is shown again after the page";
}

}  // namespace
