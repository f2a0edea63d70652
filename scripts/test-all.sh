#!/usr/bin/env bash
# usage: bash scripts/test-all.sh
#
# Builds everything and runs every test: unit tests, the same under ASan/UBSan, the threaded ones
# under ThreadSanitizer, the fuzz targets for a bounded time (scripts/test-fuzz.sh), the built
# plug-ins in hosts and in Ardour (scripts/test-ardour.sh), and the Windows plug-ins under Wine
# (scripts/test-windows.sh). Prints each stage as it starts and its time as it ends. Installs the
# Debian packages it needs (run it as root).
#
#   -h, --help   print this and stop
#
# Environment:
#   VELMORA_JOBS              build and test jobs (default: one per core)
#   VELMORA_APT_WAIT_SECONDS  how long to wait for another program that holds the package
#                             manager (default 600)
#   and those of the scripts it runs (see their --help)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments 0 "$@"

echo "Velmora: installing what is missing, building and running all tests"

timed "packages" native_packages
say "Native build"
timed "native build" build_native

say "Unit and hosted-plug-in tests"
timed "native tests" ctest --test-dir "$VELMORA_ROOT/build" --output-on-failure -j "$VELMORA_JOBS"

say "The plug-ins in Ardour"
timed "ardour" bash "$VELMORA_ROOT/scripts/test-ardour.sh"

say "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
asan_tests() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DVELMORA_SANITIZE=ON -DVELMORA_TESTS_ONLY=ON >/dev/null
    cmake --build "$VELMORA_ROOT/build-asan" -j "$VELMORA_JOBS" --target velmora_unit_tests
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$VELMORA_ROOT/build-asan" -L unit --output-on-failure -j "$VELMORA_JOBS"
}
timed "sanitizer tests" asan_tests

say "Tests of code shared between threads, under ThreadSanitizer"
tsan_tests() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_ROOT/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DVELMORA_TSAN=ON -DVELMORA_TESTS_ONLY=ON >/dev/null
    cmake --build "$VELMORA_ROOT/build-tsan" -j "$VELMORA_JOBS" --target velmora_thread_tests
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        ctest --test-dir "$VELMORA_ROOT/build-tsan" -L threads --output-on-failure -j "$VELMORA_JOBS"
}
timed "thread sanitizer tests" tsan_tests

say "Fuzzing (about a minute per target)"
timed "fuzzing" bash "$VELMORA_ROOT/scripts/test-fuzz.sh"

say "Windows plug-ins: cross-built, checked and hosted under Wine"
timed "windows" bash "$VELMORA_ROOT/scripts/test-windows.sh"

echo
echo "All tests passed."
