#!/bin/sh
# Runs the Windows driver under Wine, headless, in a Wine prefix of its own
# next to the build (created on first use, without the Mono and Gecko
# prompts).  The driver's exit status is the test's.
set -e
exe=${1:?usage: run_wine.sh mexw32_driver.exe}
dir=$(cd "$(dirname "$exe")" && pwd)
wine=${WINE:-wine}
export WINEPREFIX="$dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "run_wine: creating the Wine prefix $WINEPREFIX"
  wineboot_out=$("$wine" wineboot --init 2>&1) || { echo "$wineboot_out"; exit 1; }
  command -v wineserver >/dev/null 2>&1 && wineserver -w || true
fi
cd "$dir"
"$wine" "$(basename "$exe")"
