#!/usr/bin/env bash
# Editing from the menu of an installed game, with the real mouse and keys: the game's own
# stages are edited as a copy kept as a new set in the player's sets folder once saved, which
# is then played; left unsaved, no copy is made and the set played stays. The installed
# qlev.bof stays as it was and nothing is written where the game was started, also when the
# game's own stages were chosen by their path with --stages. "New set" starts an empty set
# there, and --edit on an installed game also edits a copy in the sets folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
sets="$HOME/.local/share/quelb/sets"

prefix="$E2E_WORK/prefix"
e2e_locked install cmake --install "$E2E_BUILD" --prefix "$prefix" >/dev/null
shipped="$(find "$prefix" -name qlev.bof)"
[ -f "$shipped" ] || e2e_fail "no installed qlev.bof"
shipped_sum="$(md5sum <"$shipped")"
mkdir "$E2E_WORK/empty"
start_installed() {
    (cd "$E2E_WORK/empty" && exec "$prefix/bin/quelb" "$@" >"$E2E_WORK/game.out" 2>&1) &
    E2E_GAME_PID=$!
}
palette_shown() { e2e_has "$1" 0 448 640 32 ffe500; }
set_named() { e2e_has "$1" 200 366 240 10 ffe500; }
copy_title() { e2e_title_shown "$1" && set_named "$1"; }
EDIT_TOP=64 EDIT_ROW_H=40

cell_changed() { ! cmp -s <(convert "$E2E_WORK/shots/$1.png" -crop 16x32+320+64 +repage rgb:-) \
    <(convert "$E2E_WORK/shots/before_paint.png" -crop 16x32+320+64 +repage rgb:-); }
# Edit stages, This set: the editor on a copy of the game's own stages; a brick of type 1 into
# the empty top cell of column 20.
edit_and_paint() {
    e2e_key m
    e2e_shot_until "menu$1" 20 e2e_menu_page
    e2e_menu_pick 64 24 "$E2E_MENU_EDIT" 300
    e2e_shot_until "edit_page$1" 20 e2e_menu_bar_at "$EDIT_TOP" 0 "$EDIT_ROW_H"
    e2e_menu_pick "$EDIT_TOP" "$EDIT_ROW_H" 0 300
    e2e_shot_until "editor$1" 20 palette_shown
    [ -z "$(ls -A "$sets" 2>/dev/null)" ] || e2e_fail "a copy was made before anything was saved: $(ls "$sets")"
    e2e_key 1
    xdotool mousemove 328 80
    e2e_shot before_paint
    xdotool mousedown 1
    e2e_shot_until "painted$1" 20 cell_changed
    xdotool mouseup 1
    xdotool mousemove 100 20
}
# The editor's question before leaving unsaved changes.
question_shown() { e2e_pixel_is "$1" 121 211 ffffff && e2e_pixel_is "$1" 519 261 ffffff; }

start_installed
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title 20 e2e_title_shown

# Left without saving: no copy, and the game's own stages are still played.
edit_and_paint _discarded
e2e_key Escape
e2e_shot_until leave_question 20 question_shown
e2e_key n
e2e_shot_until title_kept 20 e2e_title_shown
set_named title_kept && e2e_fail "a set is named on the title after leaving the editor unsaved"
[ -z "$(ls -A "$sets" 2>/dev/null)" ] || e2e_fail "leaving unsaved left a set: $(ls "$sets")"

# Saved: the copy is made then, with the brick.
edit_and_paint ""
copy="$sets/quelb-copy.bof"
xdotool key ctrl+s
# The text form is put in place last of the pair; cmp alone would pass before the copy is made.
saved_pair() { [ -f "$sets/quelb-copy.txt" ] && [ -f "$copy" ] && ! cmp -s "$copy" "$shipped"; }
e2e_until 20 saved_pair || e2e_fail "the painted brick was not saved into the copy: $(ls "$sets")"
[ "$(stat -c %s "$copy")" -eq "$LEVEL_FILE_BYTES" ] || e2e_fail "the copy is not $LEVEL_FILE_BYTES bytes"
grep -q '^....................1' "$sets/quelb-copy.txt" || e2e_fail "the text form lacks the brick"
e2e_key Escape

# Back on the title, which now plays the copy and names it.
e2e_shot_until copy_title 20 copy_title
[ "$(md5sum <"$shipped")" = "$shipped_sum" ] || e2e_fail "the installed qlev.bof changed"

# New set: an empty set, kept only once saved.
e2e_key m
e2e_shot_until menu_new 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_EDIT" 300
e2e_shot_until edit_page_new 20 e2e_menu_bar_at "$EDIT_TOP" 0 "$EDIT_ROW_H"
e2e_menu_pick "$EDIT_TOP" "$EDIT_ROW_H" 1 300
e2e_shot_until editor_new 20 palette_shown
xdotool key ctrl+s
e2e_until 20 test -s "$sets/new-set.txt" || e2e_fail "no new-set.txt after Ctrl+S"
e2e_key Escape
e2e_shot_until new_title 20 copy_title
e2e_key Escape
e2e_quit_at_prompt prompt

# --edit without a set on an installed game: another copy, in the sets folder, once saved.
start_installed --edit
e2e_wait_window
xdotool mousemove 100 20
e2e_shot_until editor_line 20 palette_shown
[ -f "$sets/quelb-copy-2.bof" ] && e2e_fail "--edit made a copy before anything was saved"
xdotool key ctrl+s
e2e_until 20 test -f "$sets/quelb-copy-2.bof" || e2e_fail "--edit did not save a copy in the sets folder: $(ls "$sets")"
e2e_key Escape
e2e_wait_exit 20

# The game's own stages chosen by their installed path are the game's own: Edit stages edits a
# copy, and nothing is written beside them.
data="$(dirname "$shipped")"
before="$(ls -A "$data")"
start_installed --stages "$shipped"
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title_by_path 20 e2e_title_shown
set_named title_by_path && e2e_fail "the game's own stages by their path are named as a set of the player's"
rm -f "$sets"/*
edit_and_paint _by_path
xdotool key ctrl+s
e2e_until 20 test -f "$sets/quelb-copy.bof" || e2e_fail "the save went elsewhere than a copy: $(ls "$sets")"
e2e_key Escape
e2e_shot_until copy_title_by_path 20 copy_title
e2e_key Escape
e2e_quit_at_prompt prompt_by_path
[ "$(md5sum <"$shipped")" = "$shipped_sum" ] || e2e_fail "the installed qlev.bof changed through --stages"
[ "$(ls -A "$data")" = "$before" ] || e2e_fail "files written beside the game's own stages: $(ls -A "$data")"
[ -z "$(ls -A "$E2E_WORK/empty")" ] || e2e_fail "files written where the game was started: $(ls -A "$E2E_WORK/empty")"
[ "$(md5sum <"$shipped")" = "$shipped_sum" ] || e2e_fail "the installed qlev.bof changed"
echo "menu edit: ok"
