#!/usr/bin/env bash
# Pictures of the window for a person to look at: the main window in each view mode, the
# progress panel, the compress dialog in both forms, the convert dialog, the rotate dialog in
# both forms, the extra options' size-limit and white-balance pages, the combination dialog
# on each of its three button pages and its ratio menu, the overwrite prompt, the advanced
# settings, the white-balance pick and its RGB adjustment, the add-text dialog and its token
# picker, the rename dialog on its simple and custom pages, the watermark dialog in its
# simple and advanced forms, the file-select dialog in both modes, the end-of-run report and
# the main window with a page in its notices strip (from a server on this machine), on a
# virtual 1280 x 800 display, in Chinese into build/screens/zh/ and in English into
# build/screens/en/, and once more in Chinese at twice the scale (QT_SCALE_FACTOR=2, on a
# 2560 x 1600 display) into build/screens/zh-2x/, where the caption strips, icons and
# thumbnails must stay as sharp as at 1x.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELU_BUILD_GUI=ON -DZELU_BUILD_TESTS=ON
cmake --build build/release --target zelu_screenshots
samples=build/samples
[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"
# language, scale, folder
for shot_set in "zh_CN 1 zh" "en_US 1 en" "zh_CN 2 zh-2x"; do
  read -r language scale folder <<<"$shot_set"
  settings=$(mktemp -d)
  out=build/screens/$folder
  mkdir -p "$out"
  LANG=$language.UTF-8 LC_ALL= LC_MESSAGES= QT_SCALE_FACTOR=$scale xvfb-run -a \
    -s "-screen 0 $((1280 * scale))x$((800 * scale))x24" \
    build/release/tests/gui/zelu_screenshots "$out" "$settings" "$PWD/$samples"/*
  rm -rf "$settings"
done
