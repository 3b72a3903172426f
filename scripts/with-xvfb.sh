#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, then stops it. The
# display number is the first free one (Xvfb picks it), so a user's display
# is never touched. Mesa draws in software, as on a machine without a GPU.
set -euo pipefail

numfile=$(mktemp)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -f "$numfile"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numfile" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$numfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 125; }
  sleep 0.05
done
[ -s "$numfile" ] || { echo "with-xvfb: Xvfb gave no display number" >&2; exit 125; }

export DISPLAY=":$(head -n1 "$numfile")"
unset WAYLAND_DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
