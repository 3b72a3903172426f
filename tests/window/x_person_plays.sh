#!/usr/bin/env bash
# A person at the real X server: xdotool moves the pointer, clicks and types
# into the game's window, so every event comes from X through SDL as a
# player's would. From the gate (the sum typed into its field) through the
# splash, the consent panel and the interstitial that closing Info brings
# (closed at its Close button) into level 1, where a click fires a shot. The
# scenario beside this script only runs the frames in real time and checks
# the end: in the level, the card gone, one shot counted.
#   x_person_plays.sh FPS_GAME SCENARIO   (on a display: under with-xvfb.sh)
set -euo pipefail
game=$1 scenario=$2
command -v xdotool > /dev/null || { echo "xdotool is missing (scripts/install-deps.sh installs it)"; exit 1; }
dir=$(mktemp -d)
out=$dir/out
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

"$game" --size 1280x720 --mute --script "$scenario" > "$out" 2>&1 &
game_pid=$!

# Waits for a line of the game's log (up to 30 s of real time).
waitfor() {
  for _ in $(seq 300); do
    grep -qxF "$1" "$out" && return 0
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
  done
  echo "the game never logged: $1"
  cat "$out"
  exit 1
}

waitfor "Scene Gate loaded (build index 0)"
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name '^Strike Force$' 2> /dev/null | head -n1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no game window on the display"; cat "$out"; exit 1; }
# Reference pixels (origin bottom-left; the 1280x720 window shows them one to one).
point() { xdotool mousemove --window "$wid" "$1" $((720 - $2)); }
click() {
  point "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

sleep 0.5
click 800 400         # the answer field
xdotool type --delay 80 3  # the scripted device's sum: 1 + 2
click 700 220         # OK
waitfor "Scene MainMenu loaded (build index 2)"
sleep 0.5
click 820 160         # consent: accept
click 60 594          # Info
click 640 140         # Info's close: the interstitial comes up
click 1190 670        # the interstitial's Close
click 200 420         # Play: covered by the card if it were still up
waitfor "Scene LevelSelection loaded (build index 3)"
sleep 1
click 330 430         # level 1
sleep 1
click 960 80          # start
waitfor "level 1"
sleep 1
point 640 300
xdotool click 1       # one click: one shot
echo "fired $SECONDS s after the start"

rc=0
wait "$game_pid" || rc=$?
game_pid=
if [ "$rc" -ne 0 ]; then
  echo "exit $rc"
  cat "$out"
  exit 1
fi
echo "gate, interstitial closed by a click, level 1, one shot: all through X"
