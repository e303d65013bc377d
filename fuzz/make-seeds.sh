#!/usr/bin/env bash
# Rewrites the seed corpora fuzz/corpus/<target>/: the library formats from
# fuzz/make_seeds.cpp, the project's own formats from the test fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -Itests fuzz/make_seeds.cpp -o "$work/make_seeds" \
  -ljpeg -lpng16 -lgif -ltiff -lopenjp2 -lexif
rm -rf fuzz/corpus
"$work/make_seeds" fuzz/corpus
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_SANITIZE=ON > /dev/null
cmake --build "$build" --target zelu_tests
ZELU_WRITE_SEEDS="$PWD/fuzz/corpus" "$build/tests/zelu_tests" --gtest_filter=FuzzCorpus.WriteSeeds
find fuzz/corpus -type f | sort
