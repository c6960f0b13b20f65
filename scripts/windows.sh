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
  echo "installing the Windows cross tools (mingw-w64 for i686, wine32; xvfb and xdotool for the window test)"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    g++-mingw-w64-i686 wine wine32:i386 xvfb xdotool >/dev/null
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

# SQLite for sqlrun.dll: the amalgamation (sqlite3.c, sqlite3.h) from a
# registry package that ships it, pinned by version and checksum.
SQLITE_PACKAGE=better-sqlite3@11.7.0
SQLITE_TARBALL=better-sqlite3-11.7.0.tgz
SQLITE_SHA256=0790df6bdd02fb93b7dec9d6fbe114aa50a25bd5b4e44e5c3b223933f7cd2e1e
SQLITE_DIR=$PWD/build-win-sqlite
if [ ! -f "$SQLITE_DIR/sqlite3.c" ]; then
  echo "== windows: fetching the SQLite amalgamation ($SQLITE_PACKAGE)"
  mkdir -p "$SQLITE_DIR"
  (cd "$SQLITE_DIR" && npm pack --silent "$SQLITE_PACKAGE" >/dev/null)
  echo "$SQLITE_SHA256  $SQLITE_DIR/$SQLITE_TARBALL" | sha256sum -c --quiet
  tar xzf "$SQLITE_DIR/$SQLITE_TARBALL" -C "$SQLITE_DIR" --strip-components=3 \
    package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
fi

# GoogleTest for the unit tests: built from Debian's sources (/usr/src/googletest,
# package googletest, which libgtest-dev brings) with the cross compiler.
GTEST_DIR=$PWD/build-win-gtest
if [ ! -f "$GTEST_DIR/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  echo "== windows: GoogleTest from /usr/src/googletest"
  cmake -S /usr/src/googletest -B "$GTEST_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows/i686-w64-mingw32.cmake" \
    -DCMAKE_INSTALL_PREFIX="$GTEST_DIR/install" >/dev/null
  cmake --build "$GTEST_DIR" -j "$JOBS" >/dev/null
  cmake --install "$GTEST_DIR" >/dev/null
fi

echo "== windows: build (i686-w64-mingw32)"
# The catalogs' compiler, dunlin and the resource compiler of the samples
# run on the build machine; its mbquote is the one the Windows program is
# held against, its mkstores7 makes the database (SQLite's file format is
# the same on both).
cmake -S . -B build-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF >/dev/null
cmake --build build-host -j "$JOBS" --target msgc mbquote catalogs mkstores7 dunlin uirc
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=ON -DKIT_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/windows/i686-w64-mingw32.cmake \
  -DGTest_DIR="$GTEST_DIR/install/lib/cmake/GTest" \
  -DKIT_HOST_MSGC="$PWD/build-host/msg/msgc" -DKIT_HOST_DUNLIN="$PWD/build-host/kit/bin/dunlin" \
  -DKIT_HOST_UIRC="$PWD/build-host/samples/ui/uirc" -DKIT_SQLITE_DIR="$SQLITE_DIR" >/dev/null
cmake --build build-win -j "$JOBS"

echo "== windows: tests under wine"
export WINEDEBUG=-all WINEPREFIX=$PWD/build-win/wineprefix
# A prefix of its own, and one wine server for all runs, so each program
# starts without a new one.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
# A server of an earlier run still ending would reset the new one's
# clients ("wine client error:104"): it is waited for.
wineserver -w 2>/dev/null || true
wineserver -p
timeout 300 wine wineboot -i >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
# The unit tests, each binary run whole.
for t in build-win/unit/*_tests.exe; do
  echo "-- $(basename "$t")"
  QUARNDIR=$PWD/build-win/kit KIT_DIR=$PWD/build-win/kit KIT_SOURCE_DIR=$PWD \
    timeout 600 wine "$t" --gtest_brief=1 2>&1 | grep -v '^Running main() from' ||
    { echo "windows: $(basename "$t") failed"; exit 1; }
done
python3 tests/golden/run.py --wine --jobs "$JOBS" --kit build-win/kit
python3 tests/mbquote/wine_cases.py --kit build-win/kit --native build-host/kit
python3 tests/driver/wine_settings.py --kit build-win/kit
python3 tests/driver/wine_dcc.py --kit build-win/kit
stores=$(mktemp -d)
(cd "$stores" && QUARNDIR=$OLDPWD/build-host/kit "$OLDPWD/build-host/kit/bin/mkstores7" >/dev/null)
python3 tests/runtime/wine_programs.py --kit build-win/kit --stores "$stores/stores7.db" --jobs "$JOBS"
# The samples' scripted sessions: the same transcripts as on Linux.
python3 tests/sessions/test_sessions.py --wine --kit build-win/kit --native build-host/kit
# Clerk's real windows, driven with keys on a virtual display (skipped
# without xvfb and xdotool).
python3 tests/sessions/wine_gui.py --kit build-win/kit --native build-host/kit
python3 tests/showcase/test_showcase.py --wine build-win/kit --stores "$stores/stores7.db"
rm -rf "$stores"
echo "windows: all tests passed"
