#!/usr/bin/env bash
# Tarvelin beside XScreenSaver hacks that draw sprites or simple 2D
# animation: each runs in turn in the root window of one 1024x768 Xvfb
# (tarvelin as the daemon starts it: --root with XSCREENSAVER_WINDOW), the
# programs interleaved round by round, and the table gives the medians of the
# rounds: the program's own CPU, the X server's CPU over the same time, and
# the program's peak resident memory.
#
#   bench/peers/run.sh [-n ROUNDS] [-s SECONDS] [-g WxH] [TARVELIN]
#
# TARVELIN defaults to build/tarvelin; the peers come from Debian's
# xscreensaver-data-extra (/usr/libexec/xscreensaver).
set -euo pipefail

rounds=5
seconds=20
geometry=1024x768
while getopts n:s:g: opt; do
  case $opt in
  n) rounds=$OPTARG ;;
  s) seconds=$OPTARG ;;
  g) geometry=$OPTARG ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/../.." && pwd)
tarvelin=${1:-$here/build/tarvelin}
hacks=/usr/libexec/xscreensaver
peers=(pacman bouboule noseguy)

[ -x "$tarvelin" ] || { echo "no program $tarvelin (build it first)" >&2; exit 1; }
for p in "${peers[@]}"; do
  [ -x "$hacks/$p" ] || { echo "no $hacks/$p: install xscreensaver-data-extra" >&2; exit 1; }
done

. "$here/bench/peers/xvfb.sh"
xvfb_session tarvelin-peers "$geometry"

ticks=$(getconf CLK_TCK)
# User plus system clock ticks of a process.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Peak resident set in KiB.
peak_rss() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

run() { # name command...: prints "own_ticks xvfb_ticks peak_kib"
  local name=$1
  shift
  local x0 p own x1 rss
  x0=$(cpu_ticks "$xvfb")
  "$@" >"$work/$name.log" 2>&1 &
  p=$!
  sleep "$seconds"
  own=$(cpu_ticks "$p")
  rss=$(peak_rss "$p")
  x1=$(cpu_ticks "$xvfb")
  kill -TERM "$p" 2>/dev/null
  wait "$p" 2>/dev/null || true
  echo "$own $((x1 - x0)) $rss"
}

# Run in the background, so exec: the process measured is tarvelin itself.
tarvelin_run() {
  mkdir -p "$work/win16"
  XSCREENSAVER_WINDOW=$root WIN16_ROOT=$work/win16 exec "$tarvelin" --root
}

programs=(tarvelin "${peers[@]}")
for r in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    if [ "$name" = tarvelin ]; then
      result=$(run "$name" tarvelin_run)
    else
      result=$(run "$name" "$hacks/$name" -root)
    fi
    echo "$name $result" >>"$work/results"
    echo "round $r/$rounds $name: $result (ticks ticks KiB)" >&2
  done
done

echo "In the root window of a $geometry Xvfb, $seconds s a run, medians of $rounds rounds:"
printf '| program | own CPU | X server CPU | own + X server | peak RSS |\n'
printf '|---|---|---|---|---|\n'
for name in "${programs[@]}"; do
  awk -v name="$name" -v ticks="$ticks" -v secs="$seconds" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    $1 == name { k++; own[k] = $2; x[k] = $3; sum[k] = $2 + $3; rss[k] = $4 }
    END {
      pct = 100 / (ticks * secs)
      printf "| %s | %.2f %% | %.2f %% | %.2f %% | %.1f MiB |\n", name, median(own, k) * pct,
        median(x, k) * pct, median(sum, k) * pct, median(rss, k) / 1024
    }' "$work/results"
done
