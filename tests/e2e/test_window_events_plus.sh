#!/usr/bin/env bash
# + and - on every screen, as a table (tests/e2e/window_events.sh says what each row expects):
# they change the window's scale on the title and the help page only. F11:
# test_window_events_f11.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "menu window plus same_size" \
    "title window plus bigger" \
    "help window plus bigger" \
    "game window plus same_size" \
    "pause window plus same_size" \
    "editor window plus same_size" \
    "testplay window plus same_size" \
    "watching window plus same_size" \
    "prompt window plus prompt_closed" \
    "entry window plus typed"
echo "window events, + and -: ok"
