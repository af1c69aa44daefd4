#!/usr/bin/env bash
# F11 on every screen, as a table (tests/e2e/window_events.sh says what each row expects):
# window and full screen swap and the screen stays. + and -: test_window_events_plus.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window f11" \
    "title full f11" \
    "help window f11" \
    "menu window f11" \
    "game window f11" \
    "pause window f11" \
    "editor window f11" \
    "testplay full f11" \
    "watching window f11" \
    "prompt window f11" \
    "box window f11" \
    "entry window f11"
echo "window events, F11: ok"
