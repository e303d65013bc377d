#!/usr/bin/env bash
# Writes the seed corpora fuzz/corpus/<target>/ from the test fixtures, through the
# sanitizer test build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_SANITIZE=ON > /dev/null
cmake --build "$build" --target zelu_tests
ZELU_WRITE_SEEDS="$PWD/fuzz/corpus" "$build/tests/zelu_tests" --gtest_filter=FuzzCorpus.WriteSeeds
