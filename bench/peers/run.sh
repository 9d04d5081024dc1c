#!/usr/bin/env bash
# Tarvelin beside XScreenSaver hacks that draw sprites or simple 2D
# animation: each runs in turn in the root window of one 1024x768 Xvfb
# (tarvelin as the daemon starts it: --root with XSCREENSAVER_WINDOW), the
# programs interleaved round by round, and the table gives the medians of the
# rounds: the program's own CPU, the X server's CPU over the same time, and
# the program's peak resident memory.
#
#   bench/peers/run.sh [-n ROUNDS] [-s SECONDS] [-g WxH] [TARVELIN...]
#
# TARVELIN defaults to build/tarvelin; several (two builds to compare) run
# as tarvelin-1, tarvelin-2, ... in the same rounds. The peers come from
# Debian's xscreensaver-data-extra (/usr/libexec/xscreensaver). Processor
# time is read from the scheduler's nanosecond counts of each thread, not
# from the 10 ms clock ticks, so a 20 s run of 2 % is not rounded by 2.5 %.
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
. "$here/bench/peers/xvfb.sh"
compared_programs "$@"
xvfb_session tarvelin-peers "$geometry"

# Microseconds on a processor of a process's threads.
cpu_us() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d\n", t / 1000 }'; }
# Peak resident set in KiB.
peak_rss() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

run() { # name command...: prints "own_us xvfb_us peak_kib"
  local name=$1
  shift
  local x0 p own x1 rss
  x0=$(cpu_us "$xvfb")
  "$@" >"$work/$name.log" 2>&1 &
  p=$!
  sleep "$seconds"
  own=$(cpu_us "$p")
  rss=$(peak_rss "$p")
  x1=$(cpu_us "$xvfb")
  kill -TERM "$p" 2>/dev/null
  wait "$p" 2>/dev/null || true
  echo "$own $((x1 - x0)) $rss"
}

# Run in the background, so exec: the process measured is tarvelin itself.
tarvelin_run() {
  mkdir -p "$work/win16"
  XSCREENSAVER_WINDOW=$root WIN16_ROOT=$work/win16 exec "$1" --root
}

name_programs
for r in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    case $name in
    tarvelin) result=$(run "$name" tarvelin_run "${builds[0]}") ;;
    tarvelin-*) result=$(run "$name" tarvelin_run "${builds[${name#tarvelin-} - 1]}") ;;
    *) result=$(run "$name" "$hacks/$name" -root) ;;
    esac
    echo "$name $result" >>"$work/results"
    echo "round $r/$rounds $name: $result (us us KiB)" >&2
  done
done
for i in "${!builds[@]}"; do
  [ ${#builds[@]} -eq 1 ] || echo "tarvelin-$((i + 1)): ${builds[$i]}"
done

echo "In the root window of a $geometry Xvfb, $seconds s a run, medians of $rounds rounds:"
printf '| program | own CPU | X server CPU | own + X server | peak RSS |\n'
printf '|---|---|---|---|---|\n'
for name in "${programs[@]}"; do
  awk -v name="$name" -v secs="$seconds" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    $1 == name { k++; own[k] = $2; x[k] = $3; sum[k] = $2 + $3; rss[k] = $4 }
    END {
      pct = 100 / (1e6 * secs)
      printf "| %s | %.2f %% | %.2f %% | %.2f %% | %.1f MiB |\n", name, median(own, k) * pct,
        median(x, k) * pct, median(sum, k) * pct, median(rss, k) / 1024
    }' "$work/results"
done
