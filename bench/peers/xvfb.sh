# Sourced by the scripts that run programs in the root window of a private
# Xvfb: xvfb_session NAME GEOMETRY makes a scratch folder (work), removed on
# exit with the server, starts Xvfb on the first free display number,
# logging to $work/xvfb.log, and sets DISPLAY (exported), xvfb (its pid) and
# root (the root window's id). compared_programs TARVELIN... sets builds
# (build/tarvelin of the tree at $here when none is given), hacks and peers
# (the hacks from Debian's xscreensaver-data-extra), each checked.
# name_programs sets programs: tarvelin (or tarvelin-1, tarvelin-2, ... for
# several builds), then the peers.

xvfb_cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}

xvfb_session() {
  local name=$1 geometry=$2 n=140
  for tool in Xvfb xwininfo; do
    command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/$name-XXXXXX")
  xvfb=
  trap xvfb_cleanup EXIT
  trap "exit 1" INT TERM
  # A free display number: the first without a lock file.
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "${geometry}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.05
  done
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$root" ] || { echo "Xvfb did not start" >&2; exit 1; }
}

compared_programs() {
  [ $# -gt 0 ] || set -- "$here/build/tarvelin"
  builds=("$@")
  hacks=/usr/libexec/xscreensaver
  peers=(pacman bouboule noseguy)
  for t in "${builds[@]}"; do
    [ -x "$t" ] || { echo "no program $t (build it first)" >&2; exit 1; }
  done
  for p in "${peers[@]}"; do
    [ -x "$hacks/$p" ] || { echo "no $hacks/$p: install xscreensaver-data-extra" >&2; exit 1; }
  done
}

name_programs() {
  programs=()
  if [ ${#builds[@]} -eq 1 ]; then
    programs=(tarvelin)
  else
    for i in "${!builds[@]}"; do programs+=("tarvelin-$((i + 1))"); done
  fi
  programs+=("${peers[@]}")
}
