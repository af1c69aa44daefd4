#!/usr/bin/env bash
# Builds the Debian package build-package/quelb_VERSION_ARCH.deb with cpack -G DEB, checks that
# it holds exactly the install list and that lintian finds no error, and with --try-install
# (as root) installs it with apt-get, runs it from the PATH and removes it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${PACKAGE_BUILD_DIR:-$root/build-package}"
"$root/scripts/install-deps.sh" package

# Debian's hardening flags (fortified functions, read-only relocations, immediate binding);
# CMake reads CXXFLAGS and LDFLAGS when the build folder is first configured.
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
if [ ! -f "$out/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
        -DQUELB_DEBIAN_PACKAGE=ON -DQUELB_TESTS=OFF -DQUELB_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$out" -j"$(nproc)" >/dev/null
rm -f "$out"/quelb_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
deb="$(ls "$out"/quelb_*.deb)"
echo "Built $deb"

# Its changelog speaks of the version it packages.
version="$(dpkg-deb -f "$deb" Version)"
head -1 "$root/packaging/changelog" | grep -qF "quelb ($version)" ||
    { echo "packaging/changelog does not begin with version $version" >&2; exit 1; }

# Exactly the install list, with the manual compressed and the copyright and changelog added.
expected="$(mktemp)"; contents="$(mktemp)"
trap 'rm -f "$expected" "$contents"' EXIT
{
    sed 's|^share/man/man6/quelb.6$|share/man/man6/quelb.6.gz|; s|^|/usr/|' "$root/packaging/install-list.txt"
    printf '%s\n' /usr/share/doc/quelb/copyright /usr/share/doc/quelb/changelog.gz
} | LC_ALL=C sort >"$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | LC_ALL=C sort >"$contents"
diff -u "$expected" "$contents" || { echo "the package does not hold exactly the install list" >&2; exit 1; }

# No lintian error; the warnings that stay are explained in docs/packaging.md.
lintian --fail-on error --no-tag-display-limit "$deb"

if [ "${1:-}" = "--try-install" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "--try-install needs root" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    [ "$(command -v quelb)" = /usr/bin/quelb ] || { echo "quelb is not on the PATH" >&2; exit 1; }
    quelb --version | grep -qx "quelb $version"
    man -w quelb | grep -q '^/usr/share/man/man6/quelb.6.gz$'
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq quelb >/dev/null
    left="$(sed 's|\.gz$||' "$contents" | while read -r f; do ls -d "$f"* 2>/dev/null || true; done)"
    [ -z "$left" ] || { echo "left behind after removal: $left" >&2; exit 1; }
    [ ! -e /usr/share/quelb ] || { echo "/usr/share/quelb left behind" >&2; exit 1; }
    echo "Installed with apt-get, ran from the PATH, removed cleanly"
fi
