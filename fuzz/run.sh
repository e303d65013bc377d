#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them from its seed corpus.
#   fuzz/run.sh TARGET [SECONDS]   TARGET: jpeg, png_gif, tiff_jp2, icon, bmp, raster, raw,
#                                  raw_reader_answer, heif, webp, jxl, thumbnail_cache,
#                                  ini_scheme, rename_journal or exif_carry_over; SECONDS
#                                  default 600
# New inputs go to build/fuzz/work/TARGET, findings (crash-*, timeout-*, ...) to
# build/fuzz/findings/TARGET; the committed seeds are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
seconds=${2:-600}
# Each corpus folder is named after its target, but the EXIF blocks'.
case $target in
  exif_carry_over) corpus=exif ;;
  *) corpus=$target ;;
esac
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELU_BUILD_FUZZ=ON -DZELU_BUILD_TESTS=OFF -DZELU_SANITIZE=ON > /dev/null
cmake --build "$build" --target "${target}_fuzz"
mkdir -p "$build/work/$target" "$build/findings/$target"
# The codec libraries' own leaks are not findings.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$build/findings/$target/" "$build/work/$target" "fuzz/corpus/$corpus"
