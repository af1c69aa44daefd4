#!/usr/bin/env bash
# Focus loss on every screen in full screen, as a table (tests/e2e/window_events.sh says what
# each row expects): a game pauses, every other screen stays. In a window: test_window_events_focus.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title full focus unchanged" \
    "editor full focus unchanged" \
    "help full focus unchanged" \
    "menu full focus unchanged" \
    "game full focus paused" \
    "pause full focus unchanged" \
    "prompt full focus unchanged" \
    "entry full focus unchanged" \
    "box full focus unchanged" \
    "testplay full focus paused" \
    "watching full focus unchanged"
echo "window events, focus loss in full screen: ok"
