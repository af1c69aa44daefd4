// The gamepad: the stick's dead zone and scale, A and B in play, its presses as keys for the
// screens, a pad plugged in later, and the pause when the pad in use is pulled out.
#include <gtest/gtest.h>

#include <chrono>

#include "base/play_constants.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/input_events.h"
#include "display/input_gamepad.h"
#include "display/input.h"
#include "game/pause.h"
#include "menu/menu_list.h"
#include "scores_support.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

constexpr int LOWEST = FIELD_BOTTOM - 32;
constexpr int START_Y = 200;

class Gamepad : public GameTest {
protected:
    Watchdog watchdog;
    void SetUp() override {
        GameTest::SetUp();
        // The pad has to be there before start_gamepad, which looks for one. Otherwise it would be
        // found only after the wait between looks.
        fake::plug_pad();
        start_gamepad();
        forget_events();
        key[KEY_P] = 0;
        mouse_b = 0;
    }
    void TearDown() override {
        fake::reset();
        start_gamepad();  // no pad for the tests that follow
        forget_events();
        key[KEY_P] = 0;
        mouse_b = 0;
        input_source = INPUT_LIVE;
        GameTest::TearDown();
    }
    // Positions run from -128 to 128, and down is positive, as y is on the screen.
    static void tilt(int pos) { joy[0].stick[0].axis[1].pos = pos; }
    static void press(int button, bool down) { joy[0].button[button].b = down; }
    // The keys the pad posts in one look.
    static std::vector<int> posted_keys() {
        gather_events(0);
        std::vector<int> keys;
        // Empties the queue, dropping events of other kinds, so that nothing from this look turns
        // up in the next one.
        for (InputEvent event; take_event(&event);)
            if (event.kind == EVENT_KEY) keys.push_back(event.scancode);
        return keys;
    }
};

TEST_F(Gamepad, TheStickMovesThePaddleInProportionPastTheDeadZone) {
    struct Case {
        int pos;
        int frames;
        int expected_y;
    };
    // PAD_TOP_STEP pixels a frame at the end, nothing inside PAD_DEAD_ZONE, the rest in
    // proportion to the tilt past it (in 1/256 pixel, so slow tilts still creep).
    const Case cases[] = {
        {0, 10, START_Y},
        {PAD_DEAD_ZONE, 10, START_Y},
        {-PAD_DEAD_ZONE, 10, START_Y},
        {128, 1, START_Y + PAD_TOP_STEP},
        {-128, 1, START_Y - PAD_TOP_STEP},
        {128, 10, START_Y + 10 * PAD_TOP_STEP},
        {PAD_DEAD_ZONE + (128 - PAD_DEAD_ZONE) / 2, 10, START_Y + 10 * PAD_TOP_STEP / 2},
        {PAD_DEAD_ZONE + 1, 1, START_Y},
        {PAD_DEAD_ZONE + 1, 40, START_Y + 2},  // 40 x 6 / 104 of a pixel
        {128, 100, LOWEST},                     // held at the field's end
        {-128, 100, FIELD_TOP},
    };
    // The lightest tilt moves the paddle 6/104 of a pixel a frame: one frame shows nothing, while
    // 40 frames add up to 240/104, about 2.3, and show as 2. Dropping the fraction at each frame
    // would keep it still for ever.
    for (const Case& c : cases) {
        start_gamepad();
        // A y other than START_Y makes the next call see the mouse move to START_Y, so the tilt is
        // added to that and not to where the last case ended, which may be the field's end.
        pad_steered_y(START_Y + 1, LOWEST);  // the mouse was elsewhere: it leads from START_Y
        tilt(c.pos);
        int y = 0;
        for (int f = 0; f < c.frames; f++) {
            look_at_pad();
            y = pad_steered_y(START_Y, LOWEST);
        }
        EXPECT_EQ(y, c.expected_y) << "tilt " << c.pos << " for " << c.frames << " frames";
    }
}

TEST_F(Gamepad, TheCrossMovesThePaddleAndTheMouseTakesItBack) {
    joy[0].stick[1].axis[1].pos = -128;  // the cross held up
    EXPECT_EQ(pad_steered_y(START_Y, LOWEST), START_Y - PAD_TOP_STEP);
    joy[0].stick[1].axis[1].pos = 0;
    // The same mouse y as in the last call means that the mouse is at rest, so the pad's place
    // holds even with the cross let go.
    EXPECT_EQ(pad_steered_y(START_Y, LOWEST), START_Y - PAD_TOP_STEP) << "the paddle stays where the pad left it";
    EXPECT_EQ(pad_steered_y(300, LOWEST), 300) << "the mouse moved";
    // Asked again with the mouse at rest, to show that the pad's old place does not come back.
    EXPECT_EQ(pad_steered_y(300, LOWEST), 300);
}

TEST_F(Gamepad, ALaunchesAndBChargesAsAFlickDoes) {
    // Cleared so that the button found in it below can only come from the read under test.
    frame_input = FrameInput{};
    press(PAD_BUTTON_A, true);
    EXPECT_EQ(input_mouse_b() & MOUSE_BUTTON_1, MOUSE_BUTTON_1);
    EXPECT_EQ(frame_input.mouse_b & MOUSE_BUTTON_1, MOUSE_BUTTON_1) << "the recorder keeps it";
    press(PAD_BUTTON_A, false);
    EXPECT_EQ(input_mouse_b(), 0);
    int mx = 0, my = 0;
    press(PAD_BUTTON_B, true);
    // B raises a small movement to PAD_PUSH_MICKEYS and leaves a larger one alone: 20 becomes the
    // constant, 300 stays 300. The two are not added.
    fake::mickey_x = 20;
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, PAD_PUSH_MICKEYS);
    EXPECT_EQ(frame_input.mickey_x, PAD_PUSH_MICKEYS);
    fake::mickey_x = 300;  // a wilder flick of the mouse stays as it came
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, 300);
    press(PAD_BUTTON_B, false);
    fake::mickey_x = 20;
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, 20);
    // A recorded game hears nothing of the pad.
    press(PAD_BUTTON_A, true);
    input_source = INPUT_PLAYBACK;
    // A is still held, but in playback the buttons come from frame_input, which is empty here, so
    // the read must give 0.
    frame_input = FrameInput{};
    EXPECT_EQ(input_mouse_b(), 0);
}

TEST_F(Gamepad, ItsPressesComeAsKeysOnceEach) {
    struct Case {
        void (*hold)(bool);
        int scancode;
    };
    const Case cases[] = {
        {[](bool on) { joy[0].stick[0].axis[1].pos = on ? -128 : 0; }, KEY_UP},
        {[](bool on) { joy[0].stick[0].axis[1].pos = on ? 128 : 0; }, KEY_DOWN},
        {[](bool on) { joy[0].stick[1].axis[0].pos = on ? -128 : 0; }, KEY_LEFT},
        {[](bool on) { joy[0].stick[1].axis[0].pos = on ? 128 : 0; }, KEY_RIGHT},
        {[](bool on) { joy[0].button[PAD_BUTTON_A].b = on; }, KEY_ENTER},
        {[](bool on) { joy[0].button[PAD_BUTTON_B].b = on; }, KEY_ESC},
    };
    for (const Case& c : cases) {
        c.hold(true);
        EXPECT_EQ(posted_keys(), std::vector<int>{c.scancode});
        // A second look with nothing changed: a press is posted when the state changes, not for as
        // long as it lasts.
        EXPECT_TRUE(posted_keys().empty()) << c.scancode << " held: no second press";
        c.hold(false);
        EXPECT_TRUE(posted_keys().empty());
    }
}

// Held, a direction is pressed again after a while and then often, as a held arrow key types
// again; a button held is pressed once.
TEST_F(Gamepad, AHeldDirectionRepeatsAHeldButtonDoesNot) {
    using std::chrono::milliseconds;
    tilt(128);
    EXPECT_EQ(posted_keys(), std::vector<int>{KEY_DOWN});
    // Counted from the press, 300 ms bring no repeat and 420 ms bring the first. After that a
    // further 90 ms are enough for the next one.
    fake::let_time_pass(milliseconds(300));
    EXPECT_TRUE(posted_keys().empty()) << "not yet: a short hold is one press";
    fake::let_time_pass(milliseconds(120));
    EXPECT_EQ(posted_keys(), std::vector<int>{KEY_DOWN});
    // A look right after a repeat posts nothing, so one wait gives one key.
    EXPECT_TRUE(posted_keys().empty());
    fake::let_time_pass(milliseconds(90));
    EXPECT_EQ(posted_keys(), std::vector<int>{KEY_DOWN}) << "then again and again";
    tilt(0);
    EXPECT_TRUE(posted_keys().empty());
    press(PAD_BUTTON_A, true);
    EXPECT_EQ(posted_keys(), std::vector<int>{KEY_ENTER});
    // Longer than the 420 ms after which the direction above had repeated, so an empty list here
    // is not just a matter of looking too early.
    fake::let_time_pass(milliseconds(500));
    EXPECT_TRUE(posted_keys().empty()) << "A chooses once however long it is held";
    press(PAD_BUTTON_A, false);
}

TEST_F(Gamepad, APressThatAnsweredAScreenDoesNotLaunch) {
    press(PAD_BUTTON_A, true);
    // Posting the press as Enter uses it up for play: A counts as a launch again only after it was
    // let go and pressed anew. Without this, the A that leaves a screen would also launch the
    // ball.
    EXPECT_EQ(posted_keys(), std::vector<int>{KEY_ENTER});
    EXPECT_EQ(input_mouse_b(), 0) << "still held from the screen";
    press(PAD_BUTTON_A, false);
    EXPECT_EQ(input_mouse_b(), 0);
    press(PAD_BUTTON_A, true);
    EXPECT_EQ(input_mouse_b(), MOUSE_BUTTON_1);
}

TEST_F(Gamepad, APadPluggedInLaterIsFoundAtTheNextLook) {
    // Undoes the pad that SetUp plugged in, so that the start below finds none.
    fake::reset();
    start_gamepad();
    EXPECT_FALSE(pad_present());
    fake::plug_pad();
    look_at_pad();
    EXPECT_FALSE(pad_present()) << "not looked for at every frame";
    // Just past the interval between looks, which the look before had not reached.
    fake::let_time_pass(std::chrono::milliseconds(PAD_LOOK_EVERY_MS + 10));
    look_at_pad();
    EXPECT_TRUE(pad_present());
    // The count of installs tells a skipped search from a repeated one, which pad_present alone
    // could not.
    const int installs = fake::joystick_installs;
    fake::let_time_pass(std::chrono::milliseconds(PAD_LOOK_EVERY_MS + 10));
    look_at_pad();
    EXPECT_EQ(fake::joystick_installs, installs) << "a pad that answers is not looked for again";
}

TEST_F(Gamepad, WithoutAPadNothingChanges) {
    fake::reset();
    start_gamepad();
    EXPECT_FALSE(pad_present());
    EXPECT_TRUE(posted_keys().empty());
    EXPECT_EQ(pad_steered_y(START_Y, LOWEST), START_Y);
    EXPECT_FALSE(take_pad_loss());
}

// The game pauses when the pad in use goes; P goes on.
TEST_F(Gamepad, PullingOutThePadInUsePausesTheGame) {
    // The tilt and the look after it make this a pad in use. Without them its loss would not pause
    // the game, as the next test shows.
    tilt(128);
    look_at_pad();
    fake::pull_pad();
    look_at_pad();
    EXPECT_FALSE(pad_present());
    int rests = 0;
    bool label_shown = false;
    // Runs at each wait inside the pause, so the test acts from within the loop. It moves
    // tick_counter on by hand, in place of the timer.
    fake::on_rest = [&] {
        tick_counter++;
        if (++rests == 3) {
            // Read while the pause is still on and before P goes down, since the label is on the
            // screen for the pause.
            label_shown = pixel(screen, 500, 455) != 0;
            fake::hold_key(KEY_P, 10);
        }
    };
    check_pause();
    EXPECT_GE(rests, 3) << "the game waited in the pause";
    EXPECT_TRUE(label_shown);
    // The first check_pause used up the loss, so the second must return without a single wait.
    rests = 0;
    check_pause();
    EXPECT_EQ(rests, 0) << "the loss pauses once";
}

TEST_F(Gamepad, APadPulledOutUnusedDoesNotPause) {
    fake::pull_pad();
    look_at_pad();
    // A pause would have to wait, so the first wait is already the failure.
    fake::on_rest = [] { FAIL() << "paused"; };
    check_pause();
}

TEST_F(Gamepad, APressOfAEndsThePause) {
    // P opens the pause and is held briefly, so it is up again before A is pressed at the third
    // wait.
    fake::hold_key(KEY_P, 2);
    int rests = 0;
    fake::on_rest = [&] {
        tick_counter++;
        if (++rests == 3) press(PAD_BUTTON_A, true);
    };
    check_pause();
    EXPECT_GE(rests, 3);
    EXPECT_EQ(input_mouse_b(), 0) << "the A that went on does not launch";
}

TEST_F(Gamepad, AMenuPageIsWorkedWithThePad) {
    MenuList list = menu_list(4, 100, 20, 4);
    // The mouse is put in place before the menu starts reading and does not move after that, so
    // the selection changes through the pad alone.
    mouse_x = mouse_y = 10;
    start_menu_input();
    struct Step {
        void (*hold)(bool);
        MenuInput expected;
        int selected;
    };
    // The steps share one list and build on each other: the selection goes 1, 2, 1 with the
    // directions up and down and stays at 1 for the rest. A step moved or added shifts the numbers
    // after it.
    const Step steps[] = {
        {[](bool on) { joy[0].stick[0].axis[1].pos = on ? 128 : 0; }, MENU_NOTHING, 1},   // the stick down
        {[](bool on) { joy[0].stick[1].axis[1].pos = on ? 128 : 0; }, MENU_NOTHING, 2},   // the cross down
        {[](bool on) { joy[0].stick[1].axis[1].pos = on ? -128 : 0; }, MENU_NOTHING, 1},  // the cross up
        {[](bool on) { joy[0].stick[1].axis[0].pos = on ? 128 : 0; }, MENU_MORE, 1},
        {[](bool on) { joy[0].stick[1].axis[0].pos = on ? -128 : 0; }, MENU_LESS, 1},
        {[](bool on) { joy[0].button[PAD_BUTTON_A].b = on; }, MENU_CHOOSE, 1},
        {[](bool on) { joy[0].button[PAD_BUTTON_START].b = on; }, MENU_CHOOSE, 1},
        {[](bool on) { joy[0].button[PAD_BUTTON_B].b = on; }, MENU_BACK, 1},
        {[](bool on) { joy[0].button[PAD_BUTTON_BACK].b = on; }, MENU_BACK, 1},
    };
    int n = 0;
    for (const Step& step : steps) {
        step.hold(true);
        EXPECT_EQ(read_menu_input(list), step.expected) << "step " << n;
        EXPECT_EQ(list.selected, step.selected) << "step " << n;
        // Let go after each step, so that the next hold is a fresh press; the release itself must
        // read as nothing.
        step.hold(false);
        EXPECT_EQ(read_menu_input(list), MENU_NOTHING) << "step " << n << " let go";
        n++;
    }
}

TEST_F(Gamepad, StartPausesAndGoesOn) {
    press(PAD_BUTTON_START, true);
    // The pause acts on a press that a look has seen, so the look must come before check_pause.
    look_at_pad();  // the frame's read of the player
    int rests = 0;
    fake::on_rest = [&] {
        tick_counter++;
        rests++;
        // Start goes up at the second wait and down again at the fourth, because a Start still
        // held from opening the pause must not end it.
        if (rests == 2) press(PAD_BUTTON_START, false);
        if (rests == 4) press(PAD_BUTTON_START, true);
    };
    check_pause();
    EXPECT_GE(rests, 4) << "the Start that paused did not go on at once";
    rests = 0;
    // Start is still down here. The look finds no new press, so check_pause returns at once.
    look_at_pad();
    check_pause();
    EXPECT_EQ(rests, 0) << "the Start that went on does not pause again";
}

// Back opens the quit prompt, which `answer` answers at its second wait: quit_prompt's verdict.
bool prompt_answered_by(int answer) {
    joy[0].button[PAD_BUTTON_BACK].b = true;
    // The look notes the press of Back that quit_prompt then acts on; without it the prompt would
    // not open.
    look_at_pad();
    int rests = 0;
    fake::on_rest = [&] {
        tick_counter++;
        // Pressed while the prompt is waiting, so that it counts as an answer and not as a button
        // already down when the prompt opened. It is not let go here, so a caller that goes on
        // must release both buttons.
        if (++rests == 2) joy[0].button[answer].b = true;
    };
    const bool quits = quit_prompt();
    EXPECT_GE(rests, 2) << "the prompt was answered before it waited";
    // The callback holds a reference to the local rests, so it must be gone before this function
    // returns.
    fake::on_rest = nullptr;
    return quits;
}

TEST_F(Gamepad, BackAsksToQuitAndBConfirms) { EXPECT_TRUE(prompt_answered_by(PAD_BUTTON_B)); }

TEST_F(Gamepad, AAtTheQuitPromptGoesOn) {
    EXPECT_FALSE(prompt_answered_by(PAD_BUTTON_A));
    // Both buttons are still down from the helper. They are let go and looked at, so that the last
    // call tests the Back already answered: it must not open the prompt a second time.
    press(PAD_BUTTON_BACK, false);
    press(PAD_BUTTON_A, false);
    look_at_pad();
    EXPECT_FALSE(quit_prompt()) << "no Back since";
}

}  // namespace
