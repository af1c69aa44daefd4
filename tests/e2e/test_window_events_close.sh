#!/usr/bin/env bash
# The window's close button on every screen, as a table (tests/e2e/window_events.sh says what
# each row expects): the quit prompt at once, a second close or Escape quits, any other key
# goes back, and nothing is lost on the way.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window close_close exits" \
    "title window close_escape exits" \
    "title window close_key back" \
    "help window close_close exits" \
    "menu window close_close exits" \
    "menu window close_key back" \
    "help window close_key back" \
    "game window close_close exits" \
    "game window close_escape exits" \
    "game full close_close exits" \
    "pause full close_key back" \
    "editor full close exits" \
    "pause window close_close exits" \
    "pause window close_key back" \
    "prompt window close exits" \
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
echo "window events, close button: ok"
