#!/usr/bin/env bash
# A scripted session in a window, recorded, replays headless to the same
# store; replayed in a window too, its last frame is the session's to the
# pixel (where the player stands and looks shows the play frame for frame).
# A recording of a level carries checkpoints: one changed by a single input
# fails at the first checkpoint after it, naming what it saw there.
#   record_replay.sh FPS_GAME WITH_XVFB SESSION...
set -euo pipefail
game=$1 xvfb=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
stored() { grep -P '\t' "$1" | sort; }
checkpoint='^expect position Player '

tampered=0
for session in "$@"; do
  name=$(basename "$session" .scn)
  rec="$dir/$name.rec.scn"
  "$xvfb" "$game" --size 1280x720 --mute --script "$session" --record "$rec" \
    --store "$dir/$name.window.db" --print-store --screenshot "$dir/$name.window.png" > "$dir/$name.window.out"
  grep -q '^frame time ' "$rec" || { echo "$name: the recording has no frame time"; exit 1; }
  "$game" --headless --script "$rec" --store "$dir/$name.replay.db" --print-store \
    > "$dir/$name.replay.out" || { cat "$dir/$name.replay.out" "$rec"; exit 1; }
  if ! diff <(stored "$dir/$name.window.out") <(stored "$dir/$name.replay.out"); then
    echo "$name: the replay's store differs from the window's (< window, > replay)"
    exit 1
  fi
  "$xvfb" "$game" --size 1280x720 --mute --script "$rec" --screenshot "$dir/$name.replay.png" \
    > "$dir/$name.window-replay.out" || { echo "$name: the replay in a window failed"; cat "$dir/$name.window-replay.out"; exit 1; }
  if ! cmp -s "$dir/$name.window.png" "$dir/$name.replay.png"; then
    echo "$name: the replay's last frame differs from the session's"
    exit 1
  fi
  checks=$(grep -c "$checkpoint" "$rec" || true)
  echo "$name: $(stored "$dir/$name.window.out" | wc -l) stored keys alike, headless and in a window; $checks checkpoints held; the last frames alike"

  if [ "$checks" -gt 0 ]; then
    # The same play with its first view motion left out goes another way.
    first_look=$(grep -n -m1 '^look ' "$rec" | cut -d: -f1)
    [ -n "$first_look" ] || { echo "$name: a level recording without a look to change"; exit 1; }
    sed "${first_look}d" "$rec" > "$dir/$name.tampered.scn"
    want=$(tail -n +"$first_look" "$dir/$name.tampered.scn" | grep -n -m1 "$checkpoint" | cut -d: -f1)
    want=$((first_look + want - 1))
    rc=0
    "$game" --headless --script "$dir/$name.tampered.scn" > "$dir/$name.tampered.out" 2>&1 || rc=$?
    if [ "$rc" -ne 1 ] || ! grep -q "^script failed at line $want: expected Player at .*, saw " "$dir/$name.tampered.out"; then
      echo "$name: the tampered replay should fail at line $want (exit 1), not:"; cat "$dir/$name.tampered.out"; exit 1
    fi
    echo "$name: with line $first_look left out the replay fails at the checkpoint on line $want"
    tampered=1
  fi
done
[ "$tampered" -eq 1 ] || { echo "no session reached a level: no checkpoint was tested"; exit 1; }
