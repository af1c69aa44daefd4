#!/usr/bin/env bash
# The window's close button on the name entry, the completion box, the editor, a test play and
# a replay, as a table (tests/e2e/window_events.sh says what each row expects): the quit prompt
# at once, a second close or Escape quits, any other key goes back, and nothing is lost on the
# way; the editor asks only when the set has unsaved changes. The other screens:
# test_window_events_close.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "editor full close exits" \
    "entry window close_close entry_placeholder" \
    "entry window type_close_close entry_typed" \
    "entry window close_key back" \
    "box window close_close exits" \
    "box window close_key back" \
    "editor window close exits" \
    "editor window change_close question_kept" \
    "testplay window close_close exits" \
    "testplay window close_key back" \
    "watching window close_close exits" \
    "watching window close_key back"
echo "window events, close button (entry, box, editor, replay): ok"
