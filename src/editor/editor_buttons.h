// The editor's buttons: a bar on the top wall for everything the keys do most, and the
// answers of its questions, so a player with only a mouse finishes every task.
#pragma once

#include "display/buttons.h"

enum EditorAction {
    EDIT_NOTHING = -1,
    EDIT_STAGE_BEFORE = 0,
    EDIT_STAGE_AFTER,
    EDIT_TEST_PLAY,
    EDIT_SAVE,
    EDIT_UNDO,
    EDIT_REDO,
    EDIT_KEYS,
    EDIT_LEAVE,
    EDIT_BAR_COUNT,
    // The answers under a question.
    EDIT_SAVE_AND_LEAVE = EDIT_BAR_COUNT,
    EDIT_LEAVE_UNSAVED,
    EDIT_STAY,
    EDIT_OK,
    EDIT_CANCEL,
};

extern const ScreenButton EDITOR_BAR[EDIT_BAR_COUNT];

// The bar, the button under the pointer lit.
void draw_editor_bar(int pointer_x, int pointer_y);
// Under the question box: the answers of the question before leaving, or OK and Cancel.
void draw_question_buttons(bool leaving, int pointer_x, int pointer_y);
// What a click asks: a bar button while no question is open, else a question's answer.
EditorAction editor_button_clicked(const InputEvent& event, bool asking, bool leaving);
