#!/usr/bin/env bash
# Milliseconds from exec to the first picture in the root window of a
# 1024x768 Xvfb, for tarvelin (as the daemon starts it: --root with
# XSCREENSAVER_WINDOW) and for the peer hacks of bench/peers/run.sh, run
# interleaved round by round; the table gives the medians and each one's
# ratio to tarvelin's. The X server itself reports the first drawing
# (first_frame_probe, through its DAMAGE extension).
#
#   bench/x11/first_frame.sh [-n ROUNDS] [-g WxH] [TARVELIN...]
#
# TARVELIN defaults to build/tarvelin; several (two builds to compare) run
# as tarvelin-1, tarvelin-2, ... in the same rounds, the ratios against the
# first. The probe is build/bench/first_frame_probe (make bench).
set -euo pipefail

rounds=21
geometry=1024x768
while getopts n:g: opt; do
  case $opt in
  n) rounds=$OPTARG ;;
  g) geometry=$OPTARG ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")/../.." && pwd)
probe=${PROBE:-$here/build/bench/first_frame_probe}
[ -x "$probe" ] || { echo "no $probe (make bench)" >&2; exit 1; }

. "$here/bench/peers/xvfb.sh"
compared_programs "$@"
xvfb_session tarvelin-first-frame "$geometry"

# The drives are made on the first start; every measured start finds them.
mkdir -p "$work/win16"
export WIN16_ROOT=$work/win16
for t in "${builds[@]}"; do XSCREENSAVER_WINDOW=$root "$probe" "$root" "$t" --root >/dev/null; done

name_programs
for r in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    case $name in
    tarvelin) ms=$(XSCREENSAVER_WINDOW=$root "$probe" "$root" "${builds[0]}" --root) ;;
    tarvelin-*) ms=$(XSCREENSAVER_WINDOW=$root "$probe" "$root" "${builds[${name#tarvelin-} - 1]}" --root) ;;
    *) ms=$("$probe" "$root" "$hacks/$name" -root) ;;
    esac
    [ -n "$ms" ] || { echo "$name: no picture" >&2; exit 1; }
    echo "$name $ms" >>"$work/results"
  done
  echo "round $r/$rounds done" >&2
done

echo "First picture in the root window of a $geometry Xvfb, ms after exec, medians of $rounds rounds:"
for i in "${!builds[@]}"; do
  [ ${#builds[@]} -eq 1 ] || echo "tarvelin-$((i + 1)): ${builds[$i]}"
done
printf '| program | first picture | ratio to %s |\n|---|---|---|\n' "${programs[0]}"
awk '
  function median(a, k,   i, j, t) {
    for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  { if (!($1 in k)) order[++n] = $1; k[$1]++; v[$1, k[$1]] = $2 }
  END {
    for (i = 1; i <= n; i++) {
      for (j = 1; j <= k[order[i]]; j++) a[j] = v[order[i], j]
      m[order[i]] = median(a, k[order[i]])
    }
    for (i = 1; i <= n; i++)
      printf "| %s | %.1f ms | %.2f |\n", order[i], m[order[i]], m[order[i]] / m[order[1]]
  }' "$work/results"
