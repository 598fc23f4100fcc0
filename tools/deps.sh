#!/bin/sh
# Installs the Debian packages the build and the tests need, when they are
# missing and we are root; otherwise prints the command to run.
set -e
PACKAGES="cmake g++ make libgtest-dev octave liboctave-dev python3-mne $QEL_EXTRA_PACKAGES"
# Steps that must come before the install (a foreign architecture, say) and
# packages of optional parts live in tools/deps.d/*.sh, sourced here.
for f in "$(dirname "$0")"/deps.d/*.sh; do
  [ -f "$f" ] && . "$f"
done
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "deps: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y $missing
else
  echo "deps: missing packages; run as root:"
  echo "  apt-get install -y$missing"
  exit 1
fi
