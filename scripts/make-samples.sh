#!/usr/bin/env bash
# Makes photograph-like sample pictures (fractal cloud textures with film grain and camera
# EXIF) for the sample run: usage make-samples.sh FOLDER. Needs ImageMagick and exiftool.
set -euo pipefail
folder=${1:?usage: make-samples.sh FOLDER}
mkdir -p "$folder"

# name, width, height, colours, EXIF orientation
samples=(
  "landscape-12mp.jpg 4000 3000 fractal 1"
  "landscape-6mp.jpg 3000 2000 green-blue 1"
  "portrait-6mp.jpg 2000 3000 orange-purple 1"
  "sideways-camera.jpg 2400 1800 fractal 6"
  "small-web.jpg 640 480 khaki-navy 1"
  "scan.png 1600 1200 tan-seagreen 0"
)
seed=1
for sample in "${samples[@]}"; do
  read -r name width height colours orientation <<<"$sample"
  out="$folder/$name"
  seed=$((seed + 1))
  # The texture is drawn at half size (plasma is slow) and enlarged; the grain gives the
  # fine detail a camera picture has.
  convert -seed "$seed" -size "$((width / 2))x$((height / 2))" "plasma:$colours" \
    -resize "${width}x${height}!" -attenuate 0.4 +noise Gaussian -quality 92 "$out"
  if [ "$orientation" != 0 ]; then
    exiftool -q -overwrite_original -Make="Zelu Sample" -Model="Cloud Camera 1" \
      -DateTimeOriginal="2024:05:0$seed 10:2$seed:00" -ExifImageWidth="$width" \
      -ExifImageHeight="$height" -Orientation#="$orientation" "$out"
  fi
done
ls -l "$folder"
