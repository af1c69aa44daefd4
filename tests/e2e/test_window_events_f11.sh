#!/usr/bin/env bash
# F11 on every screen, as a table (tests/e2e/window_events.sh says what each row expects):
# window and full screen swap and the screen stays. + and -: test_window_events_plus.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window f11 swapped" \
    "title full f11 swapped" \
    "help window f11 swapped" \
    "menu window f11 swapped" \
    "game window f11 swapped" \
    "pause window f11 swapped" \
    "editor window f11 swapped" \
    "testplay full f11 swapped" \
    "watching window f11 swapped" \
    "prompt window f11 swapped_to_game" \
    "box window f11 swapped_to_game" \
    "entry window f11 entry_stays"
echo "window events, F11: ok"
