#!/bin/sh
# The Windows shell and the menu editor under Wine, in a Wine session of
# their own: the time from starting ZELW.EXE to its list of a 500-item menu
# shown, and the time of one item start (Enter to the started program
# running), beside the floor of Wine starting and ending a minimal program;
# then the editor: its start to item 1 of a 500-item menu shown, one save of
# that menu, one page step.
#
#   sh bench/win_bench.sh [build folder]     (default: build)
#
# Knob: BENCH_REPS (11). Results go to stdout; goals are reported, never asserted.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
if [ ! -x "$build/win/zelwtest.exe" ] || [ ! -f "$build/zel/ZELW.EXE" ]; then
  echo "The Windows programs are not built in $build (configure with ZEL_WINDOWS on)."
  exit 0
fi
session=$build/wine-bench
echo "== The Windows shell and the menu editor under Wine"
trap 'sh "$root/tests/win/wine_session.sh" end "$session" >/dev/null 2>&1' EXIT
sh "$root/tests/win/wine_session.sh" start "$session" >&2
for bench in bench_shell bench_editor; do
  BENCH_REPS=${BENCH_REPS:-11} sh "$root/tests/win/wine_session.sh" run "$session" $bench \
    "$build/win" "$build/zel" "$root/tests/fixtures/win" | tr -d '\r' | grep -v -e '^case ' -e '^passed$'
done
