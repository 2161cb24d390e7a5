#!/usr/bin/env bash
# Installs what is missing, builds quindel with its tests and runs them; then runs the whole
# suite again in a build with AddressSanitizer and UndefinedBehaviorSanitizer. Its build folders,
# build-test/ and build-sanitize/, are not the run command's build/, so that neither command
# rebuilds what the other built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDEL_TESTS=ON >/dev/null
cmake --build build-test -j "$jobs"
QUINDEL_E2E_TIMEOUT_SCALE=2 ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUINDEL_SANITIZE=ON \
  -DQUINDEL_TESTS=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" QUINDEL_E2E_TIMEOUT_SCALE=4 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
