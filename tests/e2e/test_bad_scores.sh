#!/usr/bin/env bash
# A score file with names of stray bytes (a UTF-8 lead byte 0xFF, 16 bytes and no zero) is
# shown on the title screen and the game quits normally: no hang in drawing the names.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# Ten entries, all scores above 0 so the first title offers no name entry.
for k in $(seq 0 9); do
    printf '\x10\x27\x00\x00'
    case $k in
        7) printf 'AB\xb9\xb9\xb9\xb9\xb9\xff\xb9\xb9\xb9\xb9\xb9\xb9\xb9\xb9' ;;
        8) printf 'Q\xff\xfe\xc3\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' ;;
        *) printf 'SIXTEEN BYTES 16' ;;
    esac
done >"$E2E_WORK/game/qscores.zob"
[ "$(stat -c %s "$E2E_WORK/game/qscores.zob")" -eq 200 ] || e2e_fail "the score file is not 200 bytes"

e2e_start_game
e2e_wait_window
e2e_shot_until title 20 e2e_title_shown
e2e_alive
e2e_key Escape
e2e_shot_until prompt 20 e2e_pixel_is 206 221 ffffff
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting from the title: exit code $E2E_EXIT"
echo "bad scores end-to-end: ok"
