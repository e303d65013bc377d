#!/usr/bin/env bash
# Builds the Debug + AddressSanitizer + UBSan configuration with clang and runs every test,
# the fuzz targets included (their seeds, then a short fuzzing each); then builds the tests
# that run work on several threads once more under ThreadSanitizer and runs them; then
# builds, checks, installs and removes the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
# Both sanitizer builds use clang (the fuzzers need it).
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_SANITIZE=ON \
  -DZELU_BUILD_FUZZ=ON "${clang[@]}"
cmake --build "$build"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The threaded tests: the run loop and the runner (several pictures at once), loaders,
# renderers, filters and writers that band their work on spare cores; in the window, the
# run on its worker with the host's calls carried to the window, and the thumbnail readers.
# (The signal test stays out: the sanitizer holds signals back until a thread reaches one of
# its own calls.) Qt and the OpenMP runtime are not instrumented (see the suppression
# files).
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_TSAN=ON "${clang[@]}"
cmake --build "$tsan" --target zelu_tests zelu_gui_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  "$tsan/tests/zelu_tests" --gtest_brief=1
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/gui/tsan-qt.supp" \
  QT_QPA_PLATFORM=offscreen "$tsan/tests/gui/zelu_gui_tests" --gtest_brief=1

# The Debian package: built, checked, installed, run once and removed again.
bash scripts/package-test.sh
