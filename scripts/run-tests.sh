#!/usr/bin/env bash
# Installs the dependencies, builds twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; then builds the
# threaded tests alone under ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc)
./scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
./scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCANVORA_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build/release -j "$jobs" --output-on-failure || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure || status=1
./scripts/build.sh build/tsan --target tsan_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVORA_TSAN=ON
ctest --test-dir build/tsan -L tsan -j "$jobs" --output-on-failure || status=1
exit $status
