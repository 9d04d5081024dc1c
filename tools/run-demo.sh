#!/usr/bin/env bash
# `make run`: runs the screen saver. Where a display is reachable it covers
# it (any key, a click or a mouse movement ends it). Without one it runs
# headless under the virtual clock, records twelve emulated seconds around the
# first change from the bounce to the orbit phase as an animated GIF, takes a
# picture of each phase beside it, ends itself with a key and says where they are.
# Settings (WIN16_SCREEN, WIN16_ROOT ...) pass through.
set -euo pipefail
build=${1:-build}
saver=$build/tarvelin

# A local X display is reachable when its socket is there; a Wayland one
# when its socket is in the runtime folder; a remote X display is trusted.
display_reachable() {
  [ "${WIN16_DISPLAY:-}" = headless ] && return 1
  if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ]; then
    return 0
  fi
  case "${DISPLAY:-}" in
    "") return 1 ;;
    :*) local number=${DISPLAY#:}; [ -S "/tmp/.X11-unix/X${number%%.*}" ] ;;
    *) return 0 ;;
  esac
}

if display_reachable; then
  # Status 3: the host could not open the display after all.
  status=0
  WIN16_DISPLAY=sdl "$saver" /s || status=$?
  [ "$status" -ne 3 ] && exit "$status"
  echo "The display cannot be opened."
fi

# On the virtual clock the show is the same on every run: the first orbit
# phase begins after about 21 seconds.
out=$(cd "$build" && pwd)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat > "$script" <<SCRIPT
10   screenshot $out/tarvelin-bounce.png
16   record $out/tarvelin.gif 12
26   screenshot $out/tarvelin-orbit.png
28.1 key SPACE
SCRIPT
echo "No display: running the saver headless for 28 emulated seconds ..."
WIN16_DISPLAY=headless WIN16_CLOCK=virtual WIN16_SCREEN="${WIN16_SCREEN:-640x480}" \
  WIN16_SCRIPT="$script" "$saver" /s
echo "Recorded 12 seconds of it: $out/tarvelin.gif"
echo "and a picture of each phase: $out/tarvelin-bounce.png, $out/tarvelin-orbit.png"
echo "Open them in a web browser or an image viewer (ImageMagick: animate $out/tarvelin.gif)."
