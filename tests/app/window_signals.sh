#!/usr/bin/env bash
# SIGTERM and SIGINT end a windowed run in order: exit 0, the level's store
# writes on disk. Runs on a display (under with-xvfb.sh).
#   window_signals.sh FPS_GAME
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for sig in TERM INT; do
  store="$dir/$sig.db"
  "$game" --mute --start-scene GamePlay --store "$store" > "$dir/$sig.out" 2>&1 &
  pid=$!
  # Up and drawing: the level logs its number once built.
  for _ in $(seq 100); do grep -q "^level " "$dir/$sig.out" && break; sleep 0.1; done
  sleep 0.5
  kill -"$sig" "$pid"
  rc=0
  wait "$pid" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "SIG$sig: exit $rc"; cat "$dir/$sig.out"; exit 1
  fi
  # The level stores the grenade count every frame; it must be on disk.
  if ! "$game" --headless --seconds 0.02 --store "$store" --print-store | grep -qP '^grenade\tint\t0$'; then
    echo "SIG$sig: the store was not flushed"; exit 1
  fi
  echo "SIG$sig: exit 0, store flushed"
done
