#!/usr/bin/env bash
# Milliseconds from exec to the first picture in the root window of a
# 1024x768 Xvfb, for tarvelin (as the daemon starts it: --root with
# XSCREENSAVER_WINDOW) and for the peer hacks of bench/peers/run.sh, run
# interleaved round by round; the table gives the medians and each one's
# ratio to tarvelin's. The X server itself reports the first drawing
# (first_frame_probe, through its DAMAGE extension).
#
#   bench/x11/first_frame.sh [-n ROUNDS] [-g WxH] [TARVELIN]
#
# TARVELIN defaults to build/tarvelin; the probe is build/bench/first_frame_probe
# (make bench).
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
tarvelin=${1:-$here/build/tarvelin}
probe=${PROBE:-$here/build/bench/first_frame_probe}
hacks=/usr/libexec/xscreensaver
peers=(pacman bouboule noseguy)
[ -x "$tarvelin" ] || { echo "no program $tarvelin (build it first)" >&2; exit 1; }
[ -x "$probe" ] || { echo "no $probe (make bench)" >&2; exit 1; }

. "$here/bench/peers/xvfb.sh"
xvfb_session tarvelin-first-frame "$geometry"

# The drives are made on the first start; every measured start finds them.
mkdir -p "$work/win16"
export WIN16_ROOT=$work/win16
XSCREENSAVER_WINDOW=$root "$probe" "$root" "$tarvelin" --root >/dev/null

programs=(tarvelin "${peers[@]}")
for r in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    if [ "$name" = tarvelin ]; then
      ms=$(XSCREENSAVER_WINDOW=$root "$probe" "$root" "$tarvelin" --root)
    else
      ms=$("$probe" "$root" "$hacks/$name" -root)
    fi
    [ -n "$ms" ] || { echo "$name: no picture" >&2; exit 1; }
    echo "$name $ms" >>"$work/results"
  done
  echo "round $r/$rounds done" >&2
done

echo "First picture in the root window of a $geometry Xvfb, ms after exec, medians of $rounds rounds:"
printf '| program | first picture | ratio to tarvelin |\n|---|---|---|\n'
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
      printf "| %s | %.1f ms | %.2f |\n", order[i], m[order[i]], m[order[i]] / m["tarvelin"]
  }' "$work/results"
