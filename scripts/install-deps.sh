#!/usr/bin/env bash
# Installs the Debian packages Quelb needs, only those missing. Usage: install-deps.sh play|package|test
set -euo pipefail

play_packages=(cmake g++ make pkg-config liballegro4-dev libpng-dev)
# Building the Debian package and checking it, and the checks of an install.
package_packages=("${play_packages[@]}" dpkg-dev file lintian desktop-file-utils appstream man-db
                  groff-base)
test_packages=("${package_packages[@]}" libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
               sox x11-utils python3 alsa-utils clang-14 libclang-rt-14-dev openbox)

case "${1:-test}" in
    play) wanted=("${play_packages[@]}") ;;
    package) wanted=("${package_packages[@]}") ;;
    *) wanted=("${test_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
