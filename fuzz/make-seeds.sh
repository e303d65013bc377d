#!/usr/bin/env bash
# Rewrites the seed corpora fuzz/corpus/<target>/: the library formats from
# fuzz/make_seeds.cpp, the project's own formats from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -Itests fuzz/make_seeds.cpp -o "$work/make_seeds" \
  -ljpeg -lpng16 -lgif -ltiff -lopenjp2 -lexif
# Inputs kept from crashes stay; everything else is made anew.
find fuzz/corpus -type f ! -name 'crash-*' ! -name 'leak-*' ! -name 'timeout-*' -delete
"$work/make_seeds" fuzz/corpus
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_SANITIZE=ON > /dev/null
cmake --build "$build" --target zelu_tests
ZELU_WRITE_SEEDS="$PWD/fuzz/corpus" "$build/tests/zelu_tests" --gtest_filter=FuzzCorpus.WriteSeeds
# HEIF, AVIF, WebP and JPEG XL seeds: small pictures made by the standard tools.
convert -size 24x16 gradient:orange-navy -depth 8 "PNG24:$work/picture.png"
convert -size 24x16 xc:teal -depth 8 "PNG24:$work/second.png"
convert -size 400x300 gradient:khaki-purple -depth 8 "PNG24:$work/large.png"
convert "$work/picture.png" -quality 90 "$work/camera.jpg"
exiftool -q -overwrite_original -Orientation#=6 -Make=SeedCam "$work/camera.jpg"
bash tests/make-format-samples.sh "$work/picture.png" "$work/camera.jpg" "$work/large.png" \
  "$work/second.png" "$work/samples"
mkdir -p fuzz/corpus/webp fuzz/corpus/heif fuzz/corpus/jxl
cp "$work"/samples/{lossless,lossy,camera,animated}.webp fuzz/corpus/webp/
cp "$work"/samples/{picture,camera,large}.heic "$work"/samples/{picture,avifenc}.avif fuzz/corpus/heif/
cp "$work"/samples/{lossless,camera}.jxl fuzz/corpus/jxl/
find fuzz/corpus -type f | sort
