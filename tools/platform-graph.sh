#!/bin/sh
# Draws the link graph of the platform's parts from CMake's own graphviz
# output, so the picture in docs/platform-libraries.md is the build's:
#   tools/platform-graph.sh BUILD_DIR docs/platform-libraries.svg   (or .png)
# Needs graphviz's dot (apt-get install graphviz).
set -eu
build=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --graphviz="$work/all.dot" "$build" >/dev/null
# Keep the parts (win16_<part>) and the arrows between them; drop everything
# else CMake knows (programs, tests, the link checks, outside libraries);
# the parts are its object libraries (hexagons).
awk '
  /^ *"node[0-9]+" \[ label = "win16_.*shape = hexagon/ {
      match($0, /label = "[^"]*"/); name = substr($0, RSTART + 9, RLENGTH - 10)
      if (name !~ /(_link_check|_api|_core|_main|_internal)$/ && name != "win16") {
          split($0, f, "\""); keep[f[2]] = name
      }
      next
  }
  /->/ {
      split($0, f, "\""); if ((f[2] in keep) && (f[4] in keep)) edges[++n] = keep[f[2]] " -> " keep[f[4]]
  }
  END {
      print "digraph platform {"
      print "  rankdir = TB; node [shape = box, fontname = \"sans\", fontsize = 12];"
      for (i = 1; i <= n; ++i) { split(edges[i], e, " -> "); printf "  \"%s\" -> \"%s\";\n", e[1], e[2] }
      print "}"
  }' "$work/all.dot" >"$work/platform.dot"
dot -T"${out##*.}" "$work/platform.dot" -o "$out"
