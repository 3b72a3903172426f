#!/usr/bin/env bash
# A scripted session in a window, recorded, replays headless to the same
# store; replayed in a window too, its last frame is the session's to the
# pixel (where the player stands and looks shows the play frame for frame).
#   record_replay.sh FPS_GAME WITH_XVFB SESSION...
set -euo pipefail
game=$1 xvfb=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
stored() { grep -P '\t' "$1" | sort; }

for session in "$@"; do
  name=$(basename "$session" .scn)
  "$xvfb" "$game" --size 1280x720 --mute --script "$session" --record "$dir/$name.rec.scn" \
    --store "$dir/$name.window.db" --print-store --screenshot "$dir/$name.window.png" > "$dir/$name.window.out"
  "$game" --headless --script "$dir/$name.rec.scn" --store "$dir/$name.replay.db" --print-store \
    > "$dir/$name.replay.out" || { cat "$dir/$name.replay.out" "$dir/$name.rec.scn"; exit 1; }
  if ! diff <(stored "$dir/$name.window.out") <(stored "$dir/$name.replay.out"); then
    echo "$name: the replay's store differs from the window's (< window, > replay)"
    exit 1
  fi
  frames="no frame compared"
  # A video waited out is an `ads finish` in the recording; in a window the
  # card's own countdown would end it a second time, so only other plays are
  # replayed there.
  if ! grep -q '^ads finish$' "$dir/$name.rec.scn"; then
    "$xvfb" "$game" --size 1280x720 --mute --script "$dir/$name.rec.scn" --screenshot "$dir/$name.replay.png" \
      > /dev/null
    if ! cmp -s "$dir/$name.window.png" "$dir/$name.replay.png"; then
      echo "$name: the replay's last frame differs from the session's"
      exit 1
    fi
    frames="the last frames alike"
  fi
  echo "$name: $(stored "$dir/$name.window.out" | wc -l) stored keys alike; the recording's expectations held; $frames"
done
