#!/bin/sh
# The Windows shell and the menu editor under Wine, in a Wine session of
# their own: the time from starting ZELW.EXE to its list of a 500-item menu
# shown, and the time of one item start (Enter to the started program
# running), beside two floors measured in turn with it: Wine starting and
# ending a program without a window, and the least windowed program showing a
# 500-item list (the goal is judged against that one); then the editor: its
# start to item 1 of a 500-item menu shown, one save of that menu, one page
# step.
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
out=$session/results
for bench in bench_shell bench_editor; do
  BENCH_REPS=${BENCH_REPS:-11} sh "$root/tests/win/wine_session.sh" run "$session" $bench \
    "$build/win" "$build/zel" "$root/tests/fixtures/win" | tr -d '\r' | grep -v -e '^case ' -e '^passed$' >"$out"
  cat "$out"
  [ $bench = bench_shell ] || continue
  # The shell's start against both floors, from the medians of the one run.
  median() { awk -v what="$1" 'index($0, what) == 1 { for (i = 1; i < NF; i++) if ($i == "median") print $(i + 1) }' "$out"; }
  shell=$(median "ZELW start to a 500-item list shown")
  ratio() { awk -v a="$shell" -v b="$1" 'BEGIN { if (a == "" || b == "" || b <= 0) print "-"; else printf "%.2f", a / b }'; }
  windowed=$(ratio "$(median "floor: a window with a 500-item list shown")")
  console=$(ratio "$(median "floor: a program without a window, start to end")")
  format='%-70s %7s  %-9s %s\n'
  printf "$format" "ZELW start against Wine's floor for a windowed program" "$windowed x" "<= 1.3 x" \
    "$(awk -v r="$windowed" 'BEGIN { if (r == "-") print "-"; else print (r <= 1.3) ? "PASS" : "MISS" }')"
  printf "$format" "ZELW start against the floor of a program without a window" "$console x" "" ""
done
