#!/usr/bin/env bash
# F11 and + / - on every screen, as a table (tests/e2e/window_events.sh says what each row
# expects): F11 swaps window and full screen and the screen stays; + and - change the window's
# scale on the title and the help page only.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_events.sh"
we_setup "$1"

we_run_table \
    "title window f11 swapped" \
    "title full f11 swapped" \
    "help window f11 swapped" \
    "menu window f11 swapped" \
    "menu window plus same_size" \
    "game window f11 swapped" \
    "pause window f11 swapped" \
    "editor window f11 swapped" \
    "testplay full f11 swapped" \
    "watching window f11 swapped" \
    "prompt window f11 swapped_to_game" \
    "box window f11 swapped_to_game" \
    "entry window f11 entry_stays" \
    "title window plus bigger" \
    "help window plus bigger" \
    "game window plus same_size" \
    "pause window plus same_size" \
    "editor window plus same_size" \
    "testplay window plus same_size" \
    "watching window plus same_size" \
    "prompt window plus prompt_closed" \
    "entry window plus typed"
echo "window events, F11 and + / -: ok"
