#!/usr/bin/env bash
# The kit for 32-bit Windows: cross-built with mingw-w64 into build-win/kit
# and tested under wine.
#
#   scripts/windows.sh            build and test; skipped (status 0, said
#                                 plainly) when the cross tools are missing
#   scripts/windows.sh --tools    install the cross tools only
#   scripts/windows.sh --install  install them, then build and test
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}

have_tools() {
  command -v i686-w64-mingw32-g++ >/dev/null 2>&1 && command -v wine >/dev/null 2>&1 &&
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"
}

install_tools() {
  have_tools && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  local start=$SECONDS
  echo "installing the Windows cross tools (mingw-w64 for i686, wine32)"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    g++-mingw-w64-i686 wine wine32:i386 >/dev/null
  echo "cross tools installed in $((SECONDS - start)) s"
}

case "${1:-}" in
  --tools) install_tools; exit 0 ;;
  --install) install_tools ;;
  "") ;;
  *) echo "usage: scripts/windows.sh [--tools | --install]" >&2; exit 2 ;;
esac

if ! have_tools; then
  echo "windows: SKIPPED: the cross tools (g++-mingw-w64-i686, wine32) are not installed;"
  echo "         scripts/windows.sh --install installs them and runs this part"
  exit 0
fi

echo "== windows: build (i686-w64-mingw32)"
# The catalogs' compiler runs on the build machine; its mbquote is the one
# the Windows program is held against.
cmake -S . -B build-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF >/dev/null
cmake --build build-host -j "$JOBS" --target msgc mbquote catalogs
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF -DKIT_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/windows/i686-w64-mingw32.cmake \
  -DKIT_HOST_MSGC="$PWD/build-host/msg/msgc" >/dev/null
cmake --build build-win -j "$JOBS"

echo "== windows: tests under wine"
export WINEDEBUG=-all WINEPREFIX=$PWD/build-win/wineprefix
# A prefix of its own, and one wine server for all runs, so each program
# starts without a new one.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
wine wineboot -i >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
python3 tests/golden/run.py --wine --jobs "$JOBS" --kit build-win/kit
python3 tests/mbquote/wine_cases.py --kit build-win/kit --native build-host/kit
python3 tests/driver/wine_settings.py --kit build-win/kit
echo "windows: all tests passed"
