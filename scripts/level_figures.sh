#!/bin/sh
# Each level's figures at a pace over seeds 1-6: the median game seconds of the
# runs, the median health left, and the runs not won. Runs go side by side.
# usage: level_figures.sh GAME [PACE] [LEVELS...]   (default: person, 2..30)
set -eu
game=$1 pace=${2:-person}
[ $# -ge 2 ] && shift 2 || shift $#
levels=${*:-$(seq 2 30)}
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for l in $levels; do for s in 1 2 3 4 5 6; do echo "$l $s"; done; done |
  xargs -P "${JOBS:-4}" -n 2 sh -c '
    line=$("$0" --headless --autoplay --pace "$1" --level "$2" --seed "$3" --seconds 300 | grep "^autoplay: ") || true
    echo "$2 $3 $line"' "$game" "$pace" >"$runs"
sort -n -k1,1 -k2,2 "$runs" | awk '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
    return n % 2 ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2
  }
  function flush() {
    if (level == "") return
    if (n == 0) { printf "%s\t-\t-\t-\t%s\n", level, lost; return }
    printf "%s\t%.1f\t%.0f\t%.1f-%.1f\t%s\n", level, median(secs, n), median(hp, n), lo, hi, lost == "" ? "-" : lost
  }
  BEGIN { print "level\tmedian s\tmedian health\trange s\tnot won (seeds)" }
  $1 != level { flush(); level = $1; n = 0; lost = ""; lo = 1e9; hi = 0 }
  {
    if ($6 == "won") { n++; secs[n] = $8 + 0; h = $11; sub(/,.*/, "", h); hp[n] = h + 0
                       if (secs[n] < lo) lo = secs[n]; if (secs[n] > hi) hi = secs[n] }
    else lost = lost (lost == "" ? "" : ",") $2
  }
  END { flush() }'
