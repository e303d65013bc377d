#!/usr/bin/env bash
# Makes the HEIF, AVIF, WebP and JPEG XL samples the reader tests load, with the standard
# tools of Debian's packages, from pictures the test wrote:
#   make-format-samples.sh PICTURE.png CAMERA.jpg LARGE.png SECOND.png OUT_DIR
# CAMERA.jpg carries an EXIF block (orientation 6, a camera's make); LARGE.png is big enough
# to have a stored thumbnail worth using; SECOND.png is an animation's second frame.
set -euo pipefail
picture=$1 camera=$2 large=$3 second=$4 out=$5
mkdir -p "$out"
quiet() { "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }; }

quiet cwebp -quiet -lossless "$picture" -o "$out/lossless.webp"
quiet cwebp -quiet -q 90 "$picture" -o "$out/lossy.webp"
quiet cwebp -quiet -q 90 -metadata exif "$camera" -o "$out/camera.webp"
quiet cwebp -quiet -q 90 "$large" -o "$out/large.webp"
# Two frames, the first lossless, so the first frame's pixels are exact.
quiet img2webp -lossless "$picture" -d 100 "$second" -o "$out/animated.webp"

quiet heif-enc -q 90 "$picture" -o "$out/picture.heic"
quiet heif-enc -q 90 "$camera" -o "$out/camera.heic"
quiet heif-enc -q 90 -t 320 "$large" -o "$out/large.heic"
quiet convert "$picture" -depth 16 "PNG48:$out/sixteen-bit.png"
quiet heif-enc -q 90 -b 10 "$out/sixteen-bit.png" -o "$out/ten-bit.heic"
quiet heif-enc -q 90 -A "$picture" -o "$out/picture.avif"
quiet avifenc -s 8 --min 0 --max 10 "$picture" "$out/avifenc.avif"

quiet cjxl -d 0 "$picture" "$out/lossless.jxl"
# A JPEG recompressed losslessly keeps its EXIF block in an Exif box.
quiet cjxl "$camera" "$out/camera.jxl"
