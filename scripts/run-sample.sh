#!/usr/bin/env bash
# The main job on sample pictures. With a display, the window opens on them (the pictures
# in its to-process list, the tree at their folder): press "压缩" and set the long side.
# Without one, the runner does the everyday job: every picture at most 800 pixels on its
# long side, JPEG quality 85, within 200 KB (quality no lower than 70).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DZELU_BUILD_TESTS=OFF -DZELU_BUILD_GUI=ON  # the runner and the window
runner=build/release/cli/zelu-batch
window=build/release/gui/zelu-batch-gui
samples=build/samples
output=build/sample-output
settings=build/sample-settings  # keeps the run away from ~/.config/zelu

[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== zelu-batch-gui on $samples (settings in $settings)"
  exec "$window" --settings "$settings" "$samples"/*
fi

rm -rf "$output"
echo "== no display: zelu-batch run: long side 800, quality 85, at most 200 KB (--jpeg: the PNG too)"
"$runner" run --settings "$settings" --jpeg \
  -c '长边800$#,t=1,Size=0,px=800/0,SaveQty=85,LimitSize=200,LimitQty=70' \
  -o "$output" "$samples"

echo "== results in $output"
for picture in "$output"/*; do
  printf '%-28s %10s bytes  %s\n' "$(basename "$picture")" "$(stat -c %s "$picture")" \
    "$(identify -format '%wx%h q%Q' "$picture")"
done

echo "== scheme menu (zelu-batch schemes)"
"$runner" schemes --settings "$settings"
