#!/bin/sh
# Draws a link graph of the build from CMake's own graphviz output, so the
# pictures in the docs are the build's:
#   tools/library-graph.sh BUILD_DIR platform docs/platform-libraries.svg
#   tools/library-graph.sh BUILD_DIR programs docs/program-libraries.svg
# (or .png). platform: the platform's parts; programs: the program layers,
# with the whole platform as one box. Needs graphviz's dot (apt-get install
# graphviz).
set -eu
build=$1
set_name=$2
out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --graphviz="$work/all.dot" "$build" >/dev/null
# Keep the chosen libraries and the arrows between them; drop everything else
# CMake knows (programs, tests, the link checks, outside libraries). The
# platform's parts are its object libraries (hexagons); the program layers are
# static libraries (octagons) and the ARJ library, on libwin16 (win16_core).
awk -v set="$set_name" '
  function wanted(name, shape) {
      if (set == "platform")
          return shape == "hexagon" && name ~ /^win16_/ &&
                 name !~ /(_link_check|_api|_core|_main|_internal)$/ && name != "win16"
      if (name == "win16_core") { label[name] = "platform (libwin16)"; return 1 }
      return name ~ /^(foundation|tarvelin_(kernel|gfx|anim|scene|shell)|setup_parts|unarj)$/
  }
  /^ *"node[0-9]+" \[ label = / {
      match($0, /label = "[^"]*"/); name = substr($0, RSTART + 9, RLENGTH - 10)
      match($0, /shape = [a-z]+/); shape = substr($0, RSTART + 8, RLENGTH - 8)
      if (wanted(name, shape)) { split($0, f, "\""); keep[f[2]] = (name in label) ? label[name] : name }
      next
  }
  /->/ {
      split($0, f, "\""); if ((f[2] in keep) && (f[4] in keep)) edges[++n] = keep[f[2]] " -> " keep[f[4]]
  }
  END {
      print "digraph libraries {"
      print "  rankdir = TB; node [shape = box, fontname = \"sans\", fontsize = 12];"
      for (i = 1; i <= n; ++i) { split(edges[i], e, " -> "); printf "  \"%s\" -> \"%s\";\n", e[1], e[2] }
      print "}"
  }' "$work/all.dot" >"$work/graph.dot"
dot -T"${out##*.}" "$work/graph.dot" -o "$out"
