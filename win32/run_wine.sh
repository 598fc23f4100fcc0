#!/bin/sh
# Runs the Windows driver under Wine, headless, in a Wine prefix of its own
# next to the build (created on first use, without the Mono and Gecko
# prompts).  The driver's exit status is the test's.
#
# Every Wine command runs under a time limit (WINE_BOOT_SECONDS for the
# prefix, WINE_RUN_SECONDS for the driver), so a hung Wine fails the step
# instead of stalling it.  The prefix is trusted only once a boot has
# finished and written the stamp file, for this Wine version; any other
# prefix, half-written by an interrupted boot say, is made again.  A Wine
# server left running on the prefix by an earlier run is stopped first, and
# this run's server is gone when the script ends.
set -e
exe=${1:?usage: run_wine.sh mexw32_driver.exe}
dir=$(cd "$(dirname "$exe")" && pwd)
wine=${WINE:-wine}
wineserver=${WINESERVER:-wineserver}
boot_limit=${WINE_BOOT_SECONDS:-300}
run_limit=${WINE_RUN_SECONDS:-300}
export WINEPREFIX="$dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
stamp="$WINEPREFIX/.qel-prefix-complete"

command -v timeout >/dev/null 2>&1 || { echo "run_wine: timeout (coreutils) is needed"; exit 1; }
if ! command -v "$wineserver" >/dev/null 2>&1; then
  echo "run_wine: $wineserver not found (set WINESERVER)"; exit 1
fi

# limited SECONDS WHAT COMMAND...: runs COMMAND, failing with a message when
# it takes longer than SECONDS (TERM, then KILL 10 s later).
limited() {
  secs=$1; what=$2; shift 2
  st=0
  timeout -k 10 "$secs" "$@" || st=$?
  if [ "$st" = 124 ] || [ "$st" = 137 ]; then
    echo "run_wine: $what did not finish within $secs s"
  fi
  return "$st"
}

# Stops this prefix's server and every Wine process on it; quiet when there
# is none.
stop_server() {
  timeout -k 5 30 "$wineserver" -k > /dev/null 2>&1 || true
}

# Waits for this prefix's server to exit (it lingers a few seconds after its
# last process), stopping it when it does not.
finish() {
  timeout -k 5 60 "$wineserver" -w > /dev/null 2>&1 || stop_server
}

version=$(timeout 30 "$wine" --version 2>/dev/null) || { echo "run_wine: $wine --version failed"; exit 1; }

complete() {
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] &&
    for f in system.reg user.reg userdef.reg drive_c/windows/system32/kernel32.dll; do
      [ -s "$WINEPREFIX/$f" ] || return 1
    done
}

stop_server
trap finish EXIT
if ! complete; then
  if [ -d "$WINEPREFIX" ]; then
    echo "run_wine: the Wine prefix $WINEPREFIX is incomplete or from another Wine: making it again"
    rm -rf "$WINEPREFIX"
  fi
  echo "run_wine: creating the Wine prefix $WINEPREFIX ($version)"
  st=0
  boot_out=$(limited "$boot_limit" "wineboot --init" "$wine" wineboot --init 2>&1) || st=$?
  if [ "$st" = 0 ]; then
    limited "$boot_limit" "the Wine server after wineboot" "$wineserver" -w || st=$?
  fi
  if [ "$st" != 0 ]; then
    echo "$boot_out"
    echo "run_wine: wineboot failed (status $st)"
    stop_server
    rm -rf "$WINEPREFIX"
    exit 1
  fi
  printf '%s' "$version" > "$stamp"
  complete || { echo "run_wine: wineboot left an incomplete prefix in $WINEPREFIX"; exit 1; }
fi
cd "$dir"
limited "$run_limit" "$(basename "$exe")" "$wine" "$(basename "$exe")"
