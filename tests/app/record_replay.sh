#!/usr/bin/env bash
# A scripted session in a window, recorded, replays headless to the same store.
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
    --store "$dir/$name.window.db" --print-store > "$dir/$name.window.out"
  "$game" --headless --script "$dir/$name.rec.scn" --store "$dir/$name.replay.db" --print-store \
    > "$dir/$name.replay.out" || { cat "$dir/$name.replay.out" "$dir/$name.rec.scn"; exit 1; }
  if ! diff <(stored "$dir/$name.window.out") <(stored "$dir/$name.replay.out"); then
    echo "$name: the replay's store differs from the window's (< window, > replay)"
    exit 1
  fi
  echo "$name: $(stored "$dir/$name.window.out" | wc -l) stored keys alike; the recording's expectations held"
done
