#!/usr/bin/env bash
# A picture of Clerk's customer dialog as the Windows kit shows it: clerk.exe
# of build-win/kit (scripts/windows.sh builds it) runs under wine on a
# virtual X display, opens the dialog from its menu, selects customer 101,
# and the dialog is cut out of the screen into samples/clerk/clerk-win32.png.
#
# Needs wine, xvfb, xdotool, x11-apps (xwd) and netpbm; it is run by hand
# and is no part of the test command.
#
#   scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-samples/clerk/clerk-win32.png}
kit=$PWD/build-win/kit
for tool in wine Xvfb xdotool xwd xwdtopnm pnmcut pnmtopng; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 1; }
done
[ -x "$kit/bin/clerk.exe" ] && [ -x build-host/kit/bin/mkstores7 ] ||
  { echo "screenshot: build the Windows kit first (scripts/windows.sh)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && QUARNDIR=$OLDPWD/build-host/kit "$OLDPWD/build-host/kit/bin/mkstores7" >/dev/null)

# A display of its own: Xvfb names the first free one.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

# A wine prefix of its own, where wine draws the window frames itself
# (there is no window manager on the display).
export WINEDEBUG=-all WINEPREFIX=$PWD/build-win/shotprefix
export QUARNDIR=$kit WINEPATH=$kit/lib DBPATH=$work
wineboot -i >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

(cd "$work" && exec wine "$kit/bin/clerk.exe") >/dev/null 2>&1 &
main=$(xdotool search --sync --name '^Clerk for QUARN-VADE/C for Win32$' | head -n1)
# Wine leaves black a window drawn wholly inside another one on such a
# display, so the main window is made smaller than the dialog it owns.
xdotool windowsize "$main" 240 120 windowfocus --sync "$main"
sleep 1
xdotool key alt+c o
dialog=$(xdotool search --sync --name '^Database Stores7 - Customer Information$' | head -n1)
sleep 1
xdotool type --delay 80 101
xdotool key alt+s
sleep 2

eval "$(xdotool getwindowgeometry --shell "$dialog")"
xwd -root -silent | xwdtopnm 2>/dev/null |
  pnmcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" | pnmtopng > "$out"
echo "screenshot: $out (${WIDTH}x${HEIGHT})"
