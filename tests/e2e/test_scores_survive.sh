#!/usr/bin/env bash
# The score file survives a kill in the middle of a save and a save onto a full disk: it is
# always the old table or the new one, whole, never a short or mixed file. No display needed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build="$(cd "$1" && pwd)"
save_loop="$build/tests/save_loop"
[ -x "$save_loop" ] || e2e_fail "no $save_loop: build the tests first"

work="$(mktemp -d /tmp/quelb-scores-XXXXXX)"
mnt=""
cleanup() {
    [ -n "${loop_pid:-}" ] && kill -9 "$loop_pid" 2>/dev/null || true
    [ -n "$mnt" ] && umount "$mnt" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The two tables, as the game's own save writes them.
mkdir "$work/ref"
(cd "$work/ref" && "$save_loop" a && mv qscores.zob a.zob && "$save_loop" b && mv qscores.zob b.zob)
[ "$(stat -c %s "$work/ref/a.zob")" -eq 200 ] || e2e_fail "table A is not 200 bytes"
cmp -s "$work/ref/a.zob" "$work/ref/b.zob" && e2e_fail "the two tables are the same"

# which FILE: prints a or b, or fails with what the file holds.
which_table() {
    if cmp -s "$1" "$work/ref/a.zob"; then echo a
    elif cmp -s "$1" "$work/ref/b.zob"; then echo b
    else
        e2e_fail "$2: qscores.zob is neither table: $(stat -c %s "$1" 2>/dev/null || echo missing) bytes"
    fi
}

# ---- Killed at random moments while saving in a loop.
rounds="${QUELB_KILL_ROUNDS:-300}"
mkdir "$work/kill"
cp "$work/ref/a.zob" "$work/kill/qscores.zob"
seen_a=0
seen_b=0
for round in $(seq 1 "$rounds"); do
    (cd "$work/kill" && exec "$save_loop" loop) &
    loop_pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 40 + 1)))"
    kill -9 "$loop_pid"
    wait "$loop_pid" 2>/dev/null || true
    loop_pid=""
    case "$(which_table "$work/kill/qscores.zob" "kill $round")" in
        a) seen_a=$((seen_a + 1)) ;;
        b) seen_b=$((seen_b + 1)) ;;
    esac
done
# Both tables turned up, so the kills did land among the saves.
[ "$seen_a" -gt 0 ] && [ "$seen_b" -gt 0 ] || e2e_fail "kills found only one table (a $seen_a, b $seen_b)"
echo "kill: $rounds kills mid-save, table A left $seen_a times, table B $seen_b times, never anything else"
# The temporaries those kills left go at the next save.
left="$(ls "$work/kill" | grep -c '^qscores\.zob\.' || true)"
(cd "$work/kill" && "$save_loop" a)
[ "$(which_table "$work/kill/qscores.zob" "after the kills")" = a ] || e2e_fail "the save after the kills did not take"
[ -z "$(ls "$work/kill" | grep '^qscores\.zob\.' || true)" ] || e2e_fail "temporaries of killed saves stayed: $(ls "$work/kill")"
echo "kill: the next save removed the $left temporaries the kills left"

# ---- A full disk: a small tmpfs filled to the last block. Where no tmpfs can be mounted, a
# file size limit makes the writes fail the same way (with SIGXFSZ ignored, as EFBIG).
mkdir "$work/full"
if mount -t tmpfs -o size=64k,mode=0755 quelb-full "$work/full" 2>/dev/null; then
    mnt="$work/full"
    cp "$work/ref/a.zob" "$work/full/qscores.zob"
    dd if=/dev/zero of="$work/full/filler" bs=1k 2>/dev/null || true
    [ "$(df --output=avail "$work/full" | tail -1 | tr -d ' ')" -eq 0 ] || e2e_fail "the tmpfs is not full"
    (cd "$work/full" && "$save_loop" b) || e2e_fail "the save on a full disk ended with $?"
    [ "$(which_table "$work/full/qscores.zob" "full disk")" = a ] || e2e_fail "full disk: the new table was taken"
    [ -z "$(ls "$work/full" | grep "^qscores\.zob\.")" ] || e2e_fail "full disk: the temporary file stayed"
    rm "$work/full/filler"
    (cd "$work/full" && "$save_loop" b)
    [ "$(which_table "$work/full/qscores.zob" "after space was freed")" = b ] ||
        e2e_fail "with space again, the save did not take"
    echo "full disk: a save onto a full tmpfs kept the old table; with space freed the next save took"
else
    cp "$work/ref/a.zob" "$work/full/qscores.zob"
    (cd "$work/full" && trap '' XFSZ && ulimit -f 0 && exec "$save_loop" b) || e2e_fail "the failing save ended with $?"
    [ "$(which_table "$work/full/qscores.zob" "failing write")" = a ] || e2e_fail "failing write: the new table was taken"
    [ -z "$(ls "$work/full" | grep "^qscores\.zob\.")" ] || e2e_fail "failing write: the temporary file stayed"
    echo "full disk: no tmpfs here; a save whose writes fail (file size limit 0) kept the old table"
fi
echo "scores survive: ok"
