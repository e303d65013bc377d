#!/usr/bin/env bash
# Rewrites fuzz/corpus/<target>/ with the seed pictures of fuzz/make_seeds.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -Itests fuzz/make_seeds.cpp -o "$work/make_seeds" \
  -ljpeg -lpng16 -lgif -ltiff -lopenjp2 -lexif
rm -rf fuzz/corpus
"$work/make_seeds" fuzz/corpus
find fuzz/corpus -type f | sort
