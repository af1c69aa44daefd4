#!/usr/bin/env bash
# Builds the Debian package build-package/quelb_VERSION_ARCH.deb with cpack -G DEB, checks that
# it holds exactly the install list and that lintian finds no error, and with --try-install
# (as root) installs it with apt-get, runs it and removes it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${PACKAGE_BUILD_DIR:-$root/build-package}"
try_install=0
case "${1:-}" in
    "") ;;
    --try-install) try_install=1 ;;
    *) echo "usage: $0 [--try-install]" >&2; exit 2 ;;
esac
if [ "$try_install" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
    echo "--try-install needs root" >&2
    exit 1
fi
"$root/scripts/install-deps.sh" package

# Debian's hardening flags, all of them (fortified functions, stack protector, read-only
# relocations, immediate binding, a position-independent program).
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# A Debian game lies in /usr/games and its data in /usr/share/games (policy 11.11); the
# program finds its data from where it lies, so only the install folders change.
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DQUELB_DEBIAN_PACKAGE=ON -DQUELB_TESTS=OFF -DQUELB_BENCHMARKS=OFF >/dev/null
nice cmake --build "$out" -j"$(nproc)" >/dev/null
rm -f "$out"/quelb_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
debs=("$out"/quelb_*.deb)
deb="${debs[0]}"
echo "Built $deb"

# Its changelog speaks of the version it packages.
version="$(dpkg-deb -f "$deb" Version)"
first_line="$(sed -n 1p "$root/packaging/changelog")"
[[ "$first_line" == "quelb ($version) "* ]] ||
    { echo "packaging/changelog does not begin with version $version" >&2; exit 1; }

# Exactly the install list in the package's folders, with the manual compressed and the
# copyright and changelog added.
expected="$(mktemp)"; contents="$(mktemp)"
trap 'rm -f "$expected" "$contents"' EXIT
{
    sed 's|^bin/|games/|; s|^share/quelb/|share/games/quelb/|; s|^share/man/man6/quelb\.6$|&.gz|; s|^|/usr/|' \
        "$root/packaging/install-list.txt"
    printf '%s\n' /usr/share/doc/quelb/copyright /usr/share/doc/quelb/changelog.gz
} | LC_ALL=C sort >"$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | LC_ALL=C sort >"$contents"
diff -u "$expected" "$contents" || { echo "the package does not hold exactly the install list" >&2; exit 1; }
echo "Contents: the install list"

# No lintian error; the warnings that stay are explained in docs/packaging.md.
lint_status=0
lint="$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)" || lint_status=$?
[ -z "$lint" ] || printf '%s\n' "$lint"
[ "$lint_status" -eq 0 ] || { echo "lintian found errors" >&2; exit 1; }
echo "lintian: no errors"

[ "$try_install" -eq 1 ] || exit 0
remove() { DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq quelb >/dev/null; }
trap 'rm -f "$expected" "$contents"; remove || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ "$(dpkg-query -W -f '${Status}' quelb)" = "install ok installed" ] || { echo "quelb is not installed" >&2; exit 1; }
# /usr/games is on every Debian user's PATH (/etc/profile), not on root's.
[ "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v quelb)" = /usr/games/quelb ] ||
    { echo "quelb is not on a player's PATH" >&2; exit 1; }
[ "$(/usr/games/quelb --version)" = "quelb $version" ] || { echo "quelb --version is wrong" >&2; exit 1; }
# The menu entry's command works from a PATH without /usr/games.
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/quelb.desktop)"
[ "$(PATH=/nonexistent "$exec_line" --version)" = "quelb $version" ] ||
    { echo "the desktop entry's Exec ($exec_line) does not start quelb" >&2; exit 1; }
# Some container images tell dpkg to leave out every manual page.
if grep -rqs '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d; then
    echo "dpkg leaves out manual pages here (path-exclude): man quelb not checked"
else
    [ "$(man -w quelb)" = /usr/share/man/man6/quelb.6.gz ] || { echo "man quelb finds no page" >&2; exit 1; }
fi
echo "Installed with apt-get; quelb --version: $(/usr/games/quelb --version)"
remove
trap 'rm -f "$expected" "$contents"' EXIT
! dpkg-query -W quelb >/dev/null 2>&1 || [ "$(dpkg-query -W -f '${Status}' quelb)" = "not-installed" ] ||
    { echo "quelb still known to dpkg after purge" >&2; exit 1; }
left=()
while read -r file; do
    [ ! -e "$file" ] || left+=("$file")
done <"$contents"
[ ! -e /usr/share/games/quelb ] || left+=(/usr/share/games/quelb)
[ ! -e /usr/share/doc/quelb ] || left+=(/usr/share/doc/quelb)
[ "${#left[@]}" -eq 0 ] || { echo "left behind after removal: ${left[*]}" >&2; exit 1; }
echo "Removed cleanly"
