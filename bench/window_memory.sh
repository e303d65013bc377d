#!/usr/bin/env bash
# The window's resident memory before and after a run of 200 photographs from its scheme
# menu (long side 800, q85): the window stays open for hours, so a run must give back
# what it took.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELU_BUILD_GUI=ON \
  -DZELU_BUILD_BENCH=ON
cmake --build build/release --target window_memory
samples=build/samples
[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pictures" "$work/out"
i=0
while [ "$i" -lt 200 ]; do
  for sample in "$samples"/*; do
    [ "$i" -lt 200 ] || break
    cp "$sample" "$work/pictures/$i-$(basename "$sample")"
    i=$((i + 1))
  done
done
QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$work/cache" build/release/bench/window_memory "$work/settings" "$work/out" \
  "$work/pictures"/*
