#!/bin/sh
# The menu program's Windows mode end to end, the way a user meets it: in a
# terminal of its own (tmux, 80 x 25) through zel, an item whose commands
# begin with "~~~~" goes through ZEL$.BAT, WIN.COM, Wine and the shell's
# run-once mode, and the menu comes back on the same item.
#   menu_cycle.sh SESSION_DIR STAGE_DIR WIN_BUILD_DIR
# It has a Wine session of its own (wine_session.sh: a fresh prefix, whose
# dosdevices folder is the drive map of all three programs, and an X server)
# and a tmux server of its own; each is ended by its own id.
set -u
session=$1
stage=$2
windir=$3
here=$(cd "$(dirname "$0")" && pwd)
prefix=$session/prefix
socket=zelcycle-$$
program=$prefix/drive_c/ZEL        # C:\ZEL\ for the menu, zelcmd and Wine alike
record=$program/REC.TXT
shots=$session/shots

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }

t() { tmux -L "$socket" -f /dev/null "$@"; }
screen() { t capture-pane -p -t t 2>/dev/null; }
row() { t capture-pane -p -t t -S $(($1 - 1)) -E $(($1 - 1)) 2>/dev/null; }

# The tmux server of a run that was killed before it could end it.
if [ -f "$session/tmux.socket" ]; then
  tmux -L "$(cat "$session/tmux.socket")" -f /dev/null kill-server >/dev/null 2>&1
fi
socket_path=
cleanup() {
  t kill-server >/dev/null 2>&1
  [ -n "$socket_path" ] && rm -f "$socket_path"
  sh "$here/wine_session.sh" end "$session"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

fail() {
  echo "FAILED: $*"
  echo "--- the terminal:"
  screen
  if [ -f "$program/ZEL\$.BAT" ]; then echo "--- ZEL\$.BAT:"; cat "$program/ZEL\$.BAT"; fi
  exit 1
}

# Polls the terminal until TEXT shows, for at most SECONDS.
wait_for() {
  deadline=$(($(date +%s) + $2))
  while [ "$(date +%s)" -le $deadline ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

# The last colour sequence before TEXT on its line (as the terminal shows it).
colour_before() {
  t capture-pane -p -e -t t | awk -v text="$1" '
    index($0, text) {
      before = substr($0, 1, index($0, text) - 1)
      last = ""
      while (match(before, /\033\[[0-9;]*m/)) {
        last = substr(before, RSTART, RLENGTH)
        before = substr(before, RSTART + RLENGTH)
      }
      print last
      exit
    }' | od -An -c | tr -d ' \n'
}

# The names of the processes below the terminal's shell.
pane_processes() {
  pane=$(t display-message -p -t t '#{pane_pid}')
  ps -eo pid=,ppid=,comm= | awk -v root="$pane" '
    { parent[$1] = $2; name[$1] = $3 }
    END {
      for (p in parent) {
        q = parent[p]
        while (q != "" && q != root && q != 1 && q != 0) q = parent[q]
        if (q == root) print name[p]
      }
    }' | LC_ALL=C sort | tr '\n' ' '
}

sh "$here/wine_session.sh" start "$session" || exit 1
display=:$(tr -dc 0-9 <"$session/display")

# The program directory on C:, the recorder as the Windows item's program.
mkdir -p "$program/BIN"
for f in zel ZEL2 zelmenu zelcmd WIN.COM ZELW.EXE; do
  cp "$stage/$f" "$program/$f" || fail "$f is not staged in $stage"
done
cp "$windir/recorder.exe" "$program/BIN/REC.EXE" || fail "no recorder.exe in $windir"
printf '"05551017\r\n\r\nFirst\r\necho first~PAUSE\r\n\r\nRecorder\r\n~~~~C:\\ZEL\\BIN\\REC.EXE alpha beta\r\n\r\nLast\r\necho last~PAUSE\r\n\r\n' \
  >"$program/MAINMENU.ZEL"

# The drive map comes from WINEPREFIX alone: no DOSDEVICES, no Windows running.
shell="env -u DOSDEVICES -u ZEL -u PROMPT -u windir -u DOSPC LANG=C.UTF-8 SHELL=/bin/sh \
DISPLAY=$display WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64 \
ZELREC='C:\\ZEL\\REC.TXT' PS1='zel\$ ' sh"
t new-session -d -s t -x 80 -y 25 -c "$program" "$shell" || fail "tmux did not start"
echo "$socket" >"$session/tmux.socket"
socket_path=$(t display-message -p '#{socket_path}')
wait_for 'zel$' 10 || fail "no shell prompt"
t send-keys -t t -l './zel; echo "zel""-exit=$?"'
t send-keys -t t Enter
wait_for ' 1 of 3' 15 || fail "the menu did not start"
t send-keys -t t Down
wait_for ' 2 of 3' 10 || fail "Down did not move to item 2"
t send-keys -t t Enter
wait_for "I'll need to start Windows." 10 || fail "no confirmation box"
screen | grep -qF 'Recorder?' || fail "the confirmation box does not name the item"
t send-keys -t t y

# The batch file runs: Wine starts the shell, which runs the item. Meanwhile
# the display is photographed, the fullest picture kept for a look.
loading='Loading Windows and ZEL for Windows and "Recorder" . . .'
seen_loading=no
best=0
mkdir -p "$shots"
deadline=$(($(date +%s) + 60))
while ! grep -q '^END' "$record" 2>/dev/null; do
  [ "$(date +%s)" -le $deadline ] || fail "the item did not run under Wine within 60 s"
  screen | grep -qF -- "$loading" && seen_loading=yes
  # The loop removes the batch file before it starts the menu again.
  [ -f "$program/ZEL\$.BAT" ] && cp "$program/ZEL\$.BAT" "$session/written.bat"
  # The restart line runs only after Wine has ended, and the item has
  # recorded itself before the shell's start of it returned.
  case $(pane_processes) in
  *ZEL2*) grep -q '^END' "$record" 2>/dev/null || fail "the menu came back, but the item did not run" ;;
  esac
  if command -v import >/dev/null 2>&1; then
    import -display "$display" -window root "$shots/now.png" 2>/dev/null
    size=$(wc -c <"$shots/now.png" 2>/dev/null || echo 0)
    if [ "$size" -gt "$best" ]; then best=$size; mv "$shots/now.png" "$shots/zelw_run_once.png"; fi
  else
    sleep 0.05
  fi
done
rm -f "$shots/now.png"
[ $seen_loading = yes ] || fail "the batch file's ECHO line was never shown"

# The item ran with its arguments, from its own directory, as ZELW starts it.
grep -qx 'CMDLINE=C:\\ZEL\\BIN\\REC.EXE alpha beta *.\{0,1\}' "$record" ||
  { cat "$record"; fail "the recorder's command line"; }
grep -qx 'CWD=C:\\ZEL\\BIN.\{0,1\}' "$record" || { cat "$record"; fail "the recorder's directory"; }
[ "$(grep -c '^END' "$record")" = 1 ] || { cat "$record"; fail "the item ran more than once"; }

# The batch file the menu program wrote for the outer loop.
printf '@ECHO OFF\r\nCLS\r\nECHO %s\r\nWIN.COM C:\\ZEL\\ZELW.EXE MAINMENU 2 !\r\nC:\r\nCD\\ZEL\r\nSET ZELITEM=MAINMENU 2 Recorder\r\nZEL2 2 1 MAINMENU\r\n' \
  "$loading" >"$session/expected.bat"
cmp -s "$session/expected.bat" "$session/written.bat" || fail "ZEL\$.BAT is not as expected"

# The menu is back, restarted by the batch file's last line, on the same item.
wait_for '    File    Edit' 60 || fail "the menu did not come back"
deadline=$(($(date +%s) + 10))
until row 25 | grep -qF ' 2 of 3'; do
  [ "$(date +%s)" -le $deadline ] || fail "the status line does not count item 2: $(row 25)"
  sleep 0.05
done
screen | grep -qF "$loading" && fail "the menu did not repaint the whole screen"
[ "$(colour_before '   Recorder')" != "$(colour_before '   First')" ] || fail "item 2 is not highlighted"
[ "$(pane_processes)" = "ZEL2 zelmenu " ] || fail "processes below the terminal: $(pane_processes)"

# And it still answers keys, and ends as usual.
t send-keys -t t Up
wait_for ' 1 of 3' 10 || fail "the menu does not answer keys"
t send-keys -t t F5
wait_for 'zel-exit=0' 10 || fail "the menu did not end with code 0"
echo "passed: the Windows item ran through WIN.COM, Wine and ZELW; the menu came back on item 2 of 3"
exit 0
