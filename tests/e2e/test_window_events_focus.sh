#!/usr/bin/env bash
# Focus loss on every screen, in a window and in full screen, as a table (tests/e2e/
# window_events.sh says what each row expects): a game pauses, every other screen stays.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window focus unchanged" \
    "title full focus unchanged" \
    "editor full focus unchanged" \
    "help window focus unchanged" \
    "help full focus unchanged" \
    "menu window focus unchanged" \
    "menu full focus unchanged" \
    "game window focus paused" \
    "game full focus paused" \
    "pause window focus unchanged" \
    "pause full focus unchanged" \
    "prompt window focus unchanged" \
    "prompt full focus unchanged" \
    "entry window focus unchanged" \
    "entry full focus unchanged" \
    "box window focus unchanged" \
    "box full focus unchanged" \
    "editor window focus unchanged" \
    "testplay window focus paused" \
    "testplay full focus paused" \
    "watching window focus unchanged" \
    "watching full focus unchanged"
echo "window events, focus loss: ok"
