#!/usr/bin/env bash
# How long the add-text and watermark dialogs take to redraw their preview after an edit,
# with a 12 MP photograph as the sample and a 1200x400 PNG stamp with its own alpha.
# The target is one edit within 100 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELU_BUILD_GUI=ON \
  -DZELU_BUILD_BENCH=ON >/dev/null
cmake --build build/release --target preview_latency
samples=build/samples
[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/settings" "$work/out"
convert -size 1200x400 gradient:'#c03020-#2040c0' -alpha set -channel A \
  -fx '0.3+0.7*abs(sin(i/40))' +channel "$work/stamp.png"
printf '%s\n' "$work/stamp.png" >"$work/settings/brStamp.qpt"
QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$work/cache" build/release/bench/preview_latency \
  "$work/settings" "$work/out" "$samples/landscape-12mp.jpg"
