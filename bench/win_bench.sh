#!/bin/sh
# The Windows shell under Wine, in a Wine session of its own: the time from
# starting ZELW.EXE to its list of a 500-item menu shown, and the time of one
# item start (Enter to the started program running), beside the floor of Wine
# starting and ending a minimal program.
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
echo "== The Windows shell under Wine"
trap 'sh "$root/tests/win/wine_session.sh" end "$session" >/dev/null 2>&1' EXIT
sh "$root/tests/win/wine_session.sh" start "$session" >&2
BENCH_REPS=${BENCH_REPS:-11} sh "$root/tests/win/wine_session.sh" run "$session" bench_shell \
  "$build/win" "$build/zel" "$root/tests/fixtures/win" | tr -d '\r' | grep -v -e '^case ' -e '^passed$'
