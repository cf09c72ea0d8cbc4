#!/bin/sh
# The Debian package on this machine: lintian finds no error in it; installed,
# a new user starts `zel` in a terminal and runs an item; removed, nothing of
# it stays but that user's own folder.
#   deb_test.sh PACKAGE.deb
# Needs root (it installs the package and adds a user); exits 77 (skipped)
# without it, or where a zel package is installed already.
set -u
deb=$1
[ "$(id -u)" = 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
[ -f "$deb" ] || { echo "no package $deb: run make deb"; exit 1; }
if dpkg-query -W -f '${Status}' zel 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: a zel package is installed on this machine already"; exit 77
fi

user=zelpkg$$
socket=zelpkg-$$
screen_file=$(mktemp)
failed=0
fail() { echo "FAIL: $*"; failed=1; }
tm() { tmux -L "$socket" -f /dev/null "$@"; }
# Waits up to a minute for TEXT on the screen.
wait_for() {
  i=0
  while [ $i -lt 600 ]; do
    tm capture-pane -p -t t >"$screen_file" 2>/dev/null
    grep -qF -- "$1" "$screen_file" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  echo "--- screen (waiting for \"$1\"):"; cat "$screen_file"
  return 1
}
# Waits up to a minute until TEXT is off the screen.
wait_gone() {
  i=0
  while [ $i -lt 600 ]; do
    tm capture-pane -p -t t >"$screen_file" 2>/dev/null
    grep -qF -- "$1" "$screen_file" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  echo "--- screen (waiting for \"$1\" to go):"; cat "$screen_file"
  return 1
}
cleanup() {
  tm kill-server 2>/dev/null
  dpkg -r zel >/dev/null 2>&1
  userdel -r "$user" >/dev/null 2>&1
  rm -f "$screen_file"
}
trap cleanup EXIT

if command -v lintian >/dev/null 2>&1; then
  report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian reports errors"
  printf '%s\n' "$report" | grep -v 'running with root privileges'
else
  fail "lintian is not installed (scripts/install-deps installs it for the tests)"
fi

dpkg -i "$deb" >/dev/null || { fail "dpkg -i"; exit 1; }
for f in /usr/bin/zel /usr/lib/zel/zelmenu /usr/lib/zel/MAINMENU.ZEL /usr/share/man/man1/zel.1.gz; do
  [ -e "$f" ] || fail "the package did not install $f"
done
! command -v man >/dev/null || man -w zel >/dev/null 2>&1 || fail "man does not find zel(1)"

useradd -m -s /bin/sh "$user" || { fail "useradd"; exit 1; }
home=$(getent passwd "$user" | cut -d: -f6)
tm new-session -d -s t -x 80 -y 25 "su - $user" || { fail "tmux"; exit 1; }
sleep 0.5
tm send-keys -t t 'TERM=xterm-256color zel' Enter
wait_for "MAINMENU" || fail "the menu did not come up for a new user"
[ -f "$home/.zel/MAINMENU.ZEL" ] || fail "no program folder of the user's own in ~/.zel"
[ "$(stat -c %U "$home/.zel/MAINMENU.ZEL" 2>/dev/null)" = "$user" ] || fail "~/.zel/MAINMENU.ZEL is not the user's"

# "List your home folder": ls -l $HOME, then PAUSE.
touch "$home/marker-$$"
tm send-keys -t t L
sleep 0.3
tm send-keys -t t Enter
# The starter menu asks before it runs an item.
wait_for "YES -- execute" && tm send-keys -t t Y
if wait_for "marker-$$"; then
  wait_for "Press any key" || fail "the item's PAUSE did not show"
else
  fail "the item did not run"
fi
tm send-keys -t t Space
wait_for "MAINMENU" || fail "the menu did not come back after the item"
tm send-keys -t t F5
wait_gone "MAINMENU" || fail "the menu did not end"
tm kill-server 2>/dev/null

dpkg -r zel >/dev/null || fail "dpkg -r"
for f in /usr/bin/zel /usr/lib/zel /usr/share/man/man1/zel.1.gz; do
  [ -e "$f" ] && fail "$f is left after removing the package"
done
[ -f "$home/.zel/MAINMENU.ZEL" ] || fail "removing the package took the user's menus"

[ $failed = 0 ] && echo "the package installs, runs for a new user and goes"
exit $failed
