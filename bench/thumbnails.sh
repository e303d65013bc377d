#!/usr/bin/env bash
# The explorer list's thumbnails on a folder of 300 camera-sized photographs (12 MP JPEG):
# the first 40 and all of them after showing the folder, all of them again from the cache
# file in a new window, the user-interface thread's longest pause meanwhile and the peak
# memory; then vipsthumbnail making 96-pixel thumbnails of the same files in one run.
# The 300 files are copies of one sample under different names: identical content, so
# every decode costs the same. Then the same again with the 160 x 120 thumbnail a camera
# stores in the EXIF block, which the lists read instead of decoding the photograph.
# Usage: bench/thumbnails.sh [COUNT]   (vipsthumbnail: scripts/install-deps.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-300}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELU_BUILD_GUI=ON \
  -DZELU_BUILD_BENCH=ON >/dev/null
cmake --build build/release --target thumbnail_feed
samples=build/samples
[ -f "$samples/landscape-12mp.jpg" ] || bash scripts/make-samples.sh "$samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pictures" "$work/cache" "$work/vips"
for i in $(seq -w 1 "$count"); do cp "$samples/landscape-12mp.jpg" "$work/pictures/photo-$i.jpg"; done
# Both read the files from memory, not from the disk.
cat "$work/pictures"/* >/dev/null

# The thumbnail readers run at a lower priority than other programs: on a busy machine
# their processor time tells more than the wall time.
timing="wall %e s, processor %U s user + %S s system, peak resident %M KiB"
compare() {
  rm -rf "$work/cache" "$work/vips" && mkdir -p "$work/cache" "$work/vips"
  echo "== zelu picture lists, $count pictures of 12 MP, $1, two visits"
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f "$timing" \
    build/release/bench/thumbnail_feed "$work/cache" "$work/pictures"
  echo "cache file: $(du -h "$work/cache/ZeluCache.dat" | cut -f1)"
  echo "== vipsthumbnail -s 96, one run over the same files"
  /usr/bin/time -f "$timing" vipsthumbnail -s 96 -o "$work/vips/%s.jpg" "$work/pictures"/*.jpg
}

compare "no EXIF thumbnail"
convert "$samples/landscape-12mp.jpg" -resize 160x120 "$work/exif-thumbnail.jpg"
exiftool -q -overwrite_original "-ThumbnailImage<=$work/exif-thumbnail.jpg" "$work/pictures"
cat "$work/pictures"/* >/dev/null
compare "with a camera's EXIF thumbnail"
