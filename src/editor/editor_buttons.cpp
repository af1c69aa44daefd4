// The editor's bar on the top wall and its questions' answers.
#include "editor/editor_buttons.h"

#include "base/state.h"

namespace {

constexpr int BAR_TOP = 38, BAR_BOTTOM = 57;
// The box of draw_editor_question ends at row 262, so the answers start six rows below it; move
// the two together.
constexpr int ANSWERS_TOP = 268, ANSWERS_BOTTOM = 285;

// The order is that of EditorAction from EDIT_SAVE_AND_LEAVE on, since a button's index is turned
// into its action.
constexpr ScreenButton LEAVE_ANSWERS[] = {
    {152, ANSWERS_TOP, 295, ANSWERS_BOTTOM, "Save and leave"},
    {302, ANSWERS_TOP, 381, ANSWERS_BOTTOM, "Leave"},
    {388, ANSWERS_TOP, 487, ANSWERS_BOTTOM, "Stay"},
};
// In step with EDIT_OK and EDIT_CANCEL, in that order.
constexpr ScreenButton TYPING_ANSWERS[] = {
    {224, ANSWERS_TOP, 311, ANSWERS_BOTTOM, "OK"},
    {328, ANSWERS_TOP, 415, ANSWERS_BOTTOM, "Cancel"},
};
constexpr int LEAVE_ANSWER_COUNT = sizeof LEAVE_ANSWERS / sizeof *LEAVE_ANSWERS;
constexpr int TYPING_ANSWER_COUNT = sizeof TYPING_ANSWERS / sizeof *TYPING_ANSWERS;

void draw_lit(const ScreenButton* buttons, int count, int x, int y) {
    for (int n = 0; n < count; n++) draw_button(back_buffer, buttons[n], over_button(buttons[n], x, y));
}

}  // namespace

// Each button sits at the index equal to its EditorAction value: "Save" is at 3, which is
// EDIT_SAVE. A new button needs its enum entry at the same place, before EDIT_BAR_COUNT.
const ScreenButton EDITOR_BAR[EDIT_BAR_COUNT] = {
    {8, BAR_TOP, 79, BAR_BOTTOM, "< Stage"},
    {86, BAR_TOP, 157, BAR_BOTTOM, "Stage >"},
    {164, BAR_TOP, 251, BAR_BOTTOM, "Test play"},
    {258, BAR_TOP, 305, BAR_BOTTOM, "Save"},
    {312, BAR_TOP, 359, BAR_BOTTOM, "Undo"},
    {366, BAR_TOP, 413, BAR_BOTTOM, "Redo"},
    {420, BAR_TOP, 467, BAR_BOTTOM, "Keys"},
    {572, BAR_TOP, 631, BAR_BOTTOM, "Leave"},
};

void draw_editor_bar(int pointer_x, int pointer_y) { draw_lit(EDITOR_BAR, EDIT_BAR_COUNT, pointer_x, pointer_y); }

void draw_question_buttons(bool leaving, int pointer_x, int pointer_y) {
    if (leaving)
        draw_lit(LEAVE_ANSWERS, LEAVE_ANSWER_COUNT, pointer_x, pointer_y);
    else
        draw_lit(TYPING_ANSWERS, TYPING_ANSWER_COUNT, pointer_x, pointer_y);
}

// The two flags must be the ones the drawing goes by, or a click would be matched against buttons
// that are not on show. A negative index from clicked_button means no button was hit.
EditorAction editor_button_clicked(const InputEvent& event, bool asking, bool leaving) {
    int n = -1;
    if (!asking) {
        n = clicked_button(EDITOR_BAR, EDIT_BAR_COUNT, event);
        return n < 0 ? EDIT_NOTHING : static_cast<EditorAction>(n);
    }
    if (leaving) {
        n = clicked_button(LEAVE_ANSWERS, LEAVE_ANSWER_COUNT, event);
        // "Stay" has n = 2: 8 + 2 = 10, EDIT_STAY.
        return n < 0 ? EDIT_NOTHING : static_cast<EditorAction>(EDIT_SAVE_AND_LEAVE + n);
    }
    n = clicked_button(TYPING_ANSWERS, TYPING_ANSWER_COUNT, event);
    return n < 0 ? EDIT_NOTHING : static_cast<EditorAction>(EDIT_OK + n);
}
