#!/usr/bin/env bash
# Focus loss on every screen in full screen, as a table (tests/e2e/window_events.sh says what
# each row expects): a game pauses, every other screen stays. In a window: test_window_events_focus.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title full focus" \
    "editor full focus" \
    "help full focus" \
    "menu full focus" \
    "game full focus" \
    "pause full focus" \
    "prompt full focus" \
    "entry full focus" \
    "box full focus" \
    "testplay full focus" \
    "watching full focus"
echo "window events, focus loss in full screen: ok"
