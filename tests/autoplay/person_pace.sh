#!/bin/sh
# A level played at a person's pace must be won, and take a person's time:
# neither over before MIN game seconds nor later than MAX.
# usage: person_pace.sh GAME LEVEL SEED MIN MAX
set -eu
game=$1 level=$2 seed=$3 min=$4 max=$5
line=$("$game" --headless --autoplay --pace person --level "$level" --seed "$seed" \
       --seconds "$max" | grep '^autoplay: ') || true
echo "$line"
seconds=$(echo "$line" | sed -n 's/^autoplay: level [0-9]* won in \([0-9.]*\) s.*/\1/p')
if [ -z "$seconds" ]; then
  echo "level $level seed $seed: not won within $max s" >&2
  exit 1
fi
if ! awk -v s="$seconds" -v lo="$min" 'BEGIN { exit !(s >= lo) }'; then
  echo "level $level seed $seed: won in $seconds s, before a person's $min s" >&2
  exit 1
fi
