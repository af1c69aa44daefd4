#!/usr/bin/env bash
# The window's close button on the title, help, menu and game screens, as a table
# (tests/e2e/window_events.sh says what each row expects): the quit prompt at once, a second
# close or Escape quits, any other key goes back. The name entry, the completion box, the
# editor and a replay: test_window_events_close_more.sh.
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
    "pause window close_close exits" \
    "pause window close_key back" \
    "prompt window close exits"
echo "window events, close button: ok"
