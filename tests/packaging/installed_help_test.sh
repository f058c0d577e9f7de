#!/usr/bin/env bash
# The installed program finds its help page in the data folder: installed into a folder of its
# own under /usr, started on a private Xvfb, F1 opens share/dravelin/dravelin.html of that tree
# in the browser (xdg-open, here a stand-in that writes down what it was given); Alt+F4 ends it.
#   installed_help_test.sh <build folder>
# Exits 77 (skipped) only where Xvfb cannot start.
set -u

build=${1:?usage: installed_help_test.sh <build folder>}
program=""  # set once installed, for start_program
. "$(dirname "$0")/../scenarios/desktop_session.sh"

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || fail "cmake --install failed"
program=$root/usr/bin/dravelin
mkdir -p "$work/stand-in"
cat >"$work/stand-in/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STANDIN
chmod +x "$work/stand-in/xdg-open"
export PATH="$work/stand-in:$PATH"

start_xvfb
start_program
navy='#000080'
wait_for "the frame" "300,12=$navy"
act key F1
opened() { [ -s "$work/opened" ]; }
retry opened || fail "F1 opened nothing"
page="file://$root/usr/share/dravelin/dravelin.html"
[ "$(cat "$work/opened")" = "$page" ] || fail "F1 opened $(cat "$work/opened"), not $page"
act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "installed help test passed: $page"
