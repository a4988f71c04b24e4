#!/usr/bin/env bash
# After scripts/setup.sh: builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own (-DKAVORIN_SANITIZE=ON) and runs every
# test there, on both engines and in the window, under the Turkish locale. A memory error, a leak
# or undefined behaviour fails the test that met it, with the report in its output. Arguments go
# to ctest:
#   scripts/sanitize.sh                 every test
#   scripts/sanitize.sh -R record       the tests whose name holds "record"
# KAVORIN_SANITIZE_BUILD names the folder (build-asan), KAVORIN_JOBS the parallel compiles and
# KAVORIN_TEST_JOBS the parallel tests (the number of processors for both).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${KAVORIN_SANITIZE_BUILD:-$root/build-asan}
jobs=${KAVORIN_JOBS:-$(nproc)}
test_jobs=${KAVORIN_TEST_JOBS:-$(nproc)}

export CCACHE_DIR=${CCACHE_DIR:-$root/.ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVORIN_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

cd "$build"
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$test_jobs" "$@"
