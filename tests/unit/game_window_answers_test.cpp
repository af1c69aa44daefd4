// Each cell of the screens x window events table, on the screen itself: the event made as the
// window or the player makes it (the close button, a switch away, F11, +), and what follows.
#include <gtest/gtest.h>

#include <functional>

#include "base/file_places.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "editor/editor.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "game/game_loop.h"
#include "game/pause.h"
#include "game/screen_loop.h"
#include "help/help_page.h"
#include "replay/replay_store.h"
#include "replay/watch.h"
#include "menu/menu.h"
#include "scores/game_over.h"
#include "scores/title.h"
#include "scores_support.h"
#include "settings/settings.h"
#include "stages/transitions.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int HOLD_POLLS = 3;
constexpr int EVENT_PASS = 2;   // the rest after which the window event comes
constexpr int CLOSER_PASS = 12; // the rest after which the screen is closed as it closes

// A screen that can be opened headless: how it opens (and runs until it returns) and what
// closes it, fed at CLOSER_PASS.
struct ScreenRun {
    ScreenKind kind;
    std::function<void()> open;
    std::function<void()> close;
    // Checks the screen's own answer ("its own answer" cells), when it has one.
    std::function<void(int window_event)> own = nullptr;
};

constexpr int ENTRY_PLACE = 8;  // the name entry's row of the top ten

bool game_left;  // the game's closer: the frames stop

// The pause's label is on the screen.
bool pause_shown() { return pixel(screen, 501, 451) == 0xC20000 || pixel(screen, 502, 452) == 0xC20000 || pixel(screen, 503, 450) == 0xC20000; }

void type_key(int scancode, int character) {
    fake::keys.push_back(scancode << 8 | character);
    fake::hold_key(scancode, HOLD_POLLS);
}

const ScreenRun SCREEN_RUNS[] = {
    {SCREEN_HELP, [] { show_help_page(); }, [] { type_key(KEY_A, 'a'); }},
    {SCREEN_GAME_OVER, [] { show_game_over(); }, [] { type_key(KEY_A, 'a'); }},
    {SCREEN_PAUSE, [] {
         fake::hold_key(KEY_P, HOLD_POLLS);
         check_pause();
     }, [] { fake::hold_key(KEY_P, HOLD_POLLS); }},
    {SCREEN_PROMPT, [] { ask_to_quit(true, true); }, [] { type_key(KEY_A, 'a'); }},
    {SCREEN_GAME, [] {
         game_left = false;
         start_new_game();
         while (!game_left && run_frame()) {
         }
     }, [] { game_left = true; }},
    {SCREEN_MENU, [] { run_menu(); }, [] { type_key(KEY_ESC, 27); }},
    {SCREEN_EDITOR, [] {
         char message[256];
         ASSERT_TRUE(open_set_for_editing("new.bof", message, sizeof message)) << message;
         run_editor();
     }, [] {
         type_key(KEY_ESC, 27);
         type_key(KEY_N, 'n');  // leave without saving, if it asks
     },
     [](int window_event) {
         ASSERT_EQ(window_event, WINDOW_CLOSE);
         EXPECT_TRUE(program_ending) << "nothing to save: the editor quits at once";
     }},
    {SCREEN_TEST_PLAY, [] {
         char message[256];
         ASSERT_TRUE(open_set_for_editing(LEVEL_FILE_NAME, message, sizeof message)) << message;
         test_play();  // the shipped stage 1, with bricks to break
     }, [] { lives = -1; }},  // the last life lost: the test play ends, back to the editor
    {SCREEN_WATCHING, [] {
         Replay replay;
         ASSERT_EQ(load_replay(QUELB_SOURCE_DIR "/tests/replays/sharp.qrp", replay), REPLAY_OK);
         ASSERT_EQ(watch_replay(replay), REPLAY_OK);
     }, [] { type_key(KEY_ESC, 27); }},
    {SCREEN_TITLE, [] { title_screen_again(); }, [] { fake::hold_key(KEY_M, HOLD_POLLS); }},
    {SCREEN_BOX, [] { complete_game(); }, [] { type_key(KEY_A, 'a'); }},
    {SCREEN_ENTRY, [] {
         int place = ENTRY_PLACE;
         enter_name(place);
     }, [] { type_key(KEY_ENTER, '\r'); },
     [](int window_event) {
         ASSERT_EQ(window_event, WINDOW_SCALE_KEYS);
         EXPECT_STREQ(score_table[ENTRY_PLACE].name, "=") << "typed into the name";
     }},
};

void make_event(int window_event) {
    switch (window_event) {
    case WINDOW_CLOSE: fake::close_button(); break;
    case WINDOW_FOCUS_LOST:
        fake::let_time_pass(MODE_CHANGE_QUIET + std::chrono::milliseconds(100));
        fake::switch_out();
        break;
    case WINDOW_F11: fake::keys.push_back(KEY_F11 << 8); fake::hold_key(KEY_F11, HOLD_POLLS); break;
    default: type_key(KEY_EQUALS, '='); break;
    }
}

// The close button's quit prompt is on the screen: its white frame on its black box.
bool prompt_shown() {
    return pixel(screen, 206, 221) == 0xFFFFFF && pixel(screen, 429, 257) == 0xFFFFFF && pixel(screen, 205, 220) == 0;
}

// What the screen did with the event.
struct Seen {
    bool prompt = false;       // the quit prompt showed over it (answered with "any other key")
    bool paused = false;       // the pause showed (ended with P)
    bool closed_by_it = false; // it returned before its own closer came
    int displays = 0;          // modes opened: F11, + or -
    bool full_screen = false;  // the last mode opened
    int scale = 0;
};

class WindowAnswers : public RealDataTest {
protected:
    Watchdog watchdog{20};
    DisplayChoice shown_before{};
    Settings saved_before{}, run_before{};
    void SetUp() override {
        RealDataTest::SetUp();
        const uint32_t table[SCORE_ENTRIES] = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 500};
        for (int r = 0; r < SCORE_ENTRIES; r++) score_table[r] = ScoreEntry{table[r], "SOMEONE"};
        lives = -1;  // the game-over screen is after the last life
        shown_before = display_shown;
        saved_before = saved_settings;
        run_before = run_settings;
    }
    void TearDown() override {
        display_shown = shown_before;
        saved_settings = saved_before;
        run_settings = run_before;
        program_ending = false;
        install_window_events();
        forget_focus_loss();
        let_keys_go();
        RealDataTest::TearDown();
    }
    // A key the screen never polls stays held by its fake hand: let go before the next row.
    static void let_keys_go() {
        for (int scancode : {KEY_F11, KEY_EQUALS, KEY_P, KEY_A, KEY_M, KEY_ENTER, KEY_ESC, KEY_N}) key[scancode] = 0;
    }
    Seen run(const ScreenRun& run, int window_event) {
        fake::reset();
        let_keys_go();
        fake::displays_faked = true;
        fake::largest_scale = 3;
        display_shown = DisplayChoice{false, 1, false};
        run_settings.scale = 1;
        program_ending = false;
        install_window_events();
        forget_focus_loss();
        clear_to_color(screen, BACKGROUND_COLOUR);
        Seen seen;
        int rests = 0;
        bool closer_fed = false;
        fake::on_rest = [&] {
            tick_counter++;
            rests++;
            if (run.kind != SCREEN_PROMPT && prompt_shown() && !seen.prompt) {
                seen.prompt = true;
                type_key(KEY_A, 'a');  // any other key: the screen comes back
            }
            if (run.kind != SCREEN_PAUSE && pause_shown() && !seen.paused) {
                seen.paused = true;
                fake::hold_key(KEY_P, HOLD_POLLS);
            }
            if (rests == EVENT_PASS) make_event(window_event);
            if (rests == CLOSER_PASS) {
                closer_fed = true;
                run.close();
            }
        };
        run.open();
        fake::on_rest = nullptr;
        seen.closed_by_it = !closer_fed;
        seen.displays = static_cast<int>(fake::displays_opened.size());
        if (seen.displays) {
            seen.full_screen = fake::displays_opened.back().full_screen;
            seen.scale = fake::displays_opened.back().scale;
        }
        fake::displays_faked = false;
        return seen;
    }
};

TEST_F(WindowAnswers, EachScreenDoesWhatItsCellSays) {
    for (const ScreenRun& screen_run : SCREEN_RUNS)
        for (int event = 0; event < WINDOW_EVENT_COUNT; event++) {
            const WindowAnswer answer = WINDOW_ANSWERS[screen_run.kind][event];
            const Seen seen = run(screen_run, event);
            const bool ending = program_ending;
            SCOPED_TRACE(std::string(SCREEN_NAMES[screen_run.kind]) + " / " + WINDOW_EVENT_NAMES[event] + ": " +
                         WINDOW_ANSWER_TEXTS[answer]);
            switch (answer) {
            case ANSWER_QUIT_PROMPT:
                EXPECT_TRUE(seen.prompt);
                EXPECT_FALSE(ending);
                EXPECT_FALSE(seen.closed_by_it) << "the screen comes back after the prompt";
                EXPECT_EQ(seen.displays, 0);
                break;
            case ANSWER_QUIT: EXPECT_TRUE(ending); break;
            case ANSWER_PAUSE:
                EXPECT_TRUE(seen.paused);
                EXPECT_FALSE(seen.prompt);
                EXPECT_EQ(seen.displays, 0);
                break;
            case ANSWER_SWAP:
                EXPECT_EQ(seen.displays, 1);
                EXPECT_TRUE(seen.full_screen);
                EXPECT_FALSE(seen.closed_by_it) << "the screen stays";
                EXPECT_FALSE(seen.prompt);
                break;
            case ANSWER_SCALE:
                EXPECT_EQ(seen.displays, 1);
                EXPECT_EQ(seen.scale, 2);
                EXPECT_FALSE(seen.closed_by_it) << "the screen stays";
                break;
            case ANSWER_ANY_KEY:
                EXPECT_TRUE(seen.closed_by_it);
                EXPECT_FALSE(ending);
                break;
            case ANSWER_NOTHING: case ANSWER_STAYS:
                EXPECT_EQ(seen.displays, 0);
                EXPECT_FALSE(seen.paused);
                EXPECT_FALSE(seen.prompt);
                EXPECT_FALSE(seen.closed_by_it);
                EXPECT_FALSE(ending);
                break;
            case ANSWER_OWN:
                EXPECT_EQ(seen.displays, 0);
                EXPECT_FALSE(seen.prompt);
                ASSERT_TRUE(screen_run.own) << "no check of this screen's own answer";
                screen_run.own(event);
                break;
            default: ADD_FAILURE() << "no check for this answer on this screen"; break;
            }
        }
}

}  // namespace
