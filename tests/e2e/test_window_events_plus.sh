#!/usr/bin/env bash
# + and - on every screen, as a table (tests/e2e/window_events.sh says what each row expects):
# they change the window's scale on the title and the help page only. F11:
# test_window_events_f11.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "menu window plus" \
    "title window plus" \
    "help window plus" \
    "game window plus" \
    "pause window plus" \
    "editor window plus" \
    "testplay window plus" \
    "watching window plus" \
    "prompt window plus" \
    "entry window plus"
echo "window events, + and -: ok"
