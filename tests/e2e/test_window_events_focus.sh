#!/usr/bin/env bash
# Focus loss on every screen in a window, as a table (tests/e2e/window_events.sh says what each
# row expects): a game pauses, every other screen stays. Full screen: test_window_events_focus_full.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window focus" \
    "help window focus" \
    "menu window focus" \
    "game window focus" \
    "pause window focus" \
    "prompt window focus" \
    "entry window focus" \
    "box window focus" \
    "editor window focus" \
    "testplay window focus" \
    "watching window focus"
echo "window events, focus loss in a window: ok"
