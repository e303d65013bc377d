#!/usr/bin/env bash
# Builds the Debug + AddressSanitizer + UBSan configuration and runs every test, then the
# tests that run work on several threads once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_SANITIZE=ON
cmake --build "$build"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The threaded tests: the run loop and the runner (several pictures at once), loaders,
# renderers and filters used from several threads. (The signal test stays out: the
# sanitizer holds signals back until a thread reaches one of its own calls.)
threaded='RunLoop.*:RunBatch.*:RunDeterminism.*:CliRun.*'
threaded+=':*OnSeveralThreads*:*OnTwoThreads*:*Parallel*'
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELU_TSAN=ON
cmake --build "$tsan" --target zelu_tests zelu_gui_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$tsan/tests/zelu_tests" --gtest_brief=1 --gtest_filter="$threaded"
# The window's threads: the run on its worker with the host's calls carried to the window,
# and the thumbnail readers. Qt itself is not instrumented (see the suppressions file).
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/gui/tsan-qt.supp" \
  "$tsan/tests/gui/zelu_gui_tests" --gtest_brief=1 \
  --gtest_filter='RunController.*:MainWindowTest.*:PictureListsTest.*:PictureListsDiskTest.*'

# The Debian package: built, checked, installed, run once and removed again.
bash scripts/package-test.sh
