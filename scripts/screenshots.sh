#!/usr/bin/env bash
# Pictures of the window for a person to look at: the main window in each view mode, the
# progress panel, the compress dialog in both forms, the overwrite prompt, the advanced
# settings, the file-select dialog in both modes and the end-of-run report, on a virtual
# 1280 x 800 display, into build/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELU_BUILD_GUI=ON -DZELU_BUILD_TESTS=ON
cmake --build build/release --target zelu_screenshots
samples=build/samples
[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p build/screens
xvfb-run -a -s "-screen 0 1280x800x24" \
  build/release/tests/gui/zelu_screenshots build/screens "$settings" "$PWD/$samples"/*
