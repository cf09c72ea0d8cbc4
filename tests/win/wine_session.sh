#!/bin/sh
# One Wine session for the Windows programs' tests: a fresh WINEPREFIX and an
# X server of its own, shared by the cases one at a time.
#   wine_session.sh start SESSION_DIR [disk]
#   wine_session.sh run SESSION_DIR CASE WIN_BUILD_DIR STAGE_DIR FIXTURE_DIR
#   wine_session.sh end SESSION_DIR
# A disk session has one hard disk, Y:, a tree in the session folder (the
# cases fill it); C: and Z: count as CD-ROM drives there, so walks over the
# hard disks see only the tree. The tree's folder starts with ".", which a
# walk over Z: never enters.
# Only what the session started is ended, by its own ids: the X server by
# the pid it recorded, the wineserver of its own prefix.
set -u
command=$1
session=$2
prefix=$session/prefix
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64 LANG=C
unset LC_ALL

# A Unix path as Wine's drive Z: (the root) names it.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

end_session() {
  if [ -d "$prefix" ]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  fi
  if [ -f "$session/xvfb.pid" ]; then
    pid=$(cat "$session/xvfb.pid")
    if [ -n "$pid" ] && [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null
      i=0
      while [ -d /proc/"$pid" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    fi
    rm -f "$session/xvfb.pid"
  fi
}

case $command in
start)
  end_session                      # whatever an interrupted run left
  rm -rf "$session"
  mkdir -p "$session/shots"
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session/display" \
    </dev/null >"$session/xvfb.log" 2>&1 &
  echo $! >"$session/xvfb.pid"
  i=0
  while ! grep -q '[0-9]' "$session/display" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "Xvfb did not start:"; cat "$session/xvfb.log"; exit 1; fi
    sleep 0.1
  done
  export DISPLAY=:$(tr -dc 0-9 <"$session/display")
  # A wineserver that stays for the whole session, so no case waits for one.
  wineserver -p </dev/null >"$session/wineserver.log" 2>&1
  if ! wineboot -i </dev/null >"$session/wineboot.log" 2>&1; then
    echo "wineboot failed:"; cat "$session/wineboot.log"; exit 1
  fi
  # No window manager on this display: Wine draws the captions and frames.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >>"$session/wineboot.log" 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$session/wineboot.log" 2>&1
  if [ "${3:-}" = disk ]; then
    mkdir -p "$session/.tree"
    ln -s . "$session/.tree/LOOP"          # a folder linked to its parent: never followed
    ln -s "$session/.tree" "$prefix/dosdevices/y:"
    for drive in c: z:; do
      wine reg add 'HKLM\Software\Wine\Drives' /v $drive /d cdrom /f </dev/null >>"$session/wineboot.log" 2>&1
    done
    wine reg add 'HKLM\Software\Wine\Drives' /v y: /d hd /f </dev/null >>"$session/wineboot.log" 2>&1
    # The drive types are read when Wine's services start.
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p </dev/null >>"$session/wineserver.log" 2>&1
    wineboot </dev/null >>"$session/wineboot.log" 2>&1
  fi
  echo "Wine session ready on display $DISPLAY"
  ;;
run)
  case_name=$3
  windir=$4
  stage=$5
  fixtures=$6
  if [ ! -s "$session/display" ]; then echo "no Wine session (run the session_start test)"; exit 1; fi
  export DISPLAY=:$(tr -dc 0-9 <"$session/display")
  # Through a file: a program the case left running must not hold the
  # output open after the case is over.
  log=$session/$case_name.log
  timeout 100 wine "$windir/zelwtest.exe" "$case_name" "$(winpath "$stage/ZELW.EXE")" \
    "$(winpath "$windir/recorder.exe")" "$(winpath "$fixtures")" "$(winpath "$session/shots")" \
    </dev/null >"$log" 2>&1
  status=$?
  cat "$log"
  for bmp in "$session"/shots/*.bmp; do
    [ -f "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp"
  done
  exit $status
  ;;
end)
  end_session
  ;;
*)
  echo "usage: $0 start|run|end SESSION_DIR ..." >&2
  exit 2
  ;;
esac
