#!/usr/bin/env bash
# usage: bash scripts/test-fuzz.sh
#
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz/ and runs each for a bounded
# time over its seeds and the corpus kept in the build tree. Any crash, leak, time-out or sanitizer
# report fails the run; what libFuzzer saved as the failing input lands in build-fuzz/artifacts/.
#
#   -h, --help   print this and stop
#
# Environment:
#   VELMORA_FUZZ_SECONDS      time per target (default 60)
#   VELMORA_FUZZ_JOBS         parallel fuzzing jobs per target (default 1)
#   VELMORA_FUZZ_ONLY         run only the target of this name
#   VELMORA_FUZZ_MERGE        1: after a clean run, add to each target's seeds in the repository
#                             the inputs of its corpus that reach code the seeds do not (libFuzzer's
#                             -merge=1 by coverage edges, which keeps the seeds small)
#   VELMORA_JOBS              build jobs (default: one per core)
#   VELMORA_APT_WAIT_SECONDS  how long to wait for another program that holds the package
#                             manager (default 600)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments 0 "$@"

echo "Velmora: building and running the fuzz targets"

# libFuzzer's runtime comes with libclang-rt-14-dev, which clang only recommends.
need_packages clang libclang-rt-14-dev cmake ninja-build
# The readers of saved state and of the update notice are fuzzed in the plug-in's JUCE code.
need_packages juce-modules-source fst-dev

build="$VELMORA_ROOT/build-fuzz"
seconds="${VELMORA_FUZZ_SECONDS:-60}"
jobs="${VELMORA_FUZZ_JOBS:-1}"

CC=clang CXX=clang++ cmake -S "$VELMORA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON >/dev/null
cmake --build "$build" -j "$VELMORA_JOBS" --target velmora_fuzzers

shopt -s nullglob
lists=("$build"/fuzzers/*.txt)
if [ ${#lists[@]} -eq 0 ]; then
    echo "No fuzz targets found in $build/fuzzers/" >&2
    exit 1
fi

run_target() {
    local name="$1" exe="$2" seeds="$3"
    local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name" logs="$build/logs/$name"
    local log="$logs/fuzz.log"
    mkdir -p "$corpus" "$artifacts" "$logs"
    rm -f "$logs"/*.log
    say "Fuzzing $name for ${seconds} s"
    local parallel=()
    if [ "$jobs" -gt 1 ]; then
        parallel=(-jobs="$jobs" -workers="$jobs")
    fi
    local status=0
    # Parallel jobs write their logs (fuzz-N.log) into the working directory.
    (cd "$logs" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        nice -n 10 "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        "${parallel[@]}" -artifact_prefix="$artifacts/" "$corpus" "$seeds") >"$log" 2>&1 || status=$?
    cat "$logs"/fuzz-*.log >>"$log" 2>/dev/null || true
    grep -E '^Done |stat::number_of_executed_units' "$log" || true
    grep -E 'cov: ' "$log" | tail -1 || true
    if [ $status -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$log"; then
        echo "FAILED: $name (exit $status); the log is $log, failing inputs in $artifacts/" >&2
        grep -E -A30 'ERROR:|runtime error:' "$log" | head -60 >&2 || true
        return 1
    fi
    if [ "${VELMORA_FUZZ_MERGE:-}" = 1 ]; then
        "$exe" -merge=1 -use_counters=0 -rss_limit_mb=2048 "$seeds" "$corpus" >"$logs/merge.log" 2>&1 \
            || { echo "FAILED: merging the corpus of $name into $seeds; the log is $logs/merge.log" >&2; return 1; }
        grep -E 'MERGE-OUTER: [0-9]+ new files' "$logs/merge.log" | sed "s|^|  seeds of $name: |" || true
    fi
}

failed=0
for list in "${lists[@]}"; do
    IFS=$'\t' read -r name exe seeds <"$list"
    if [ -n "${VELMORA_FUZZ_ONLY:-}" ] && [ "$name" != "$VELMORA_FUZZ_ONLY" ]; then
        continue
    fi
    run_target "$name" "$exe" "$seeds" || failed=1
done

if [ $failed -ne 0 ]; then
    echo "Fuzzing found failures." >&2
    exit 1
fi
echo "Fuzzing found nothing."
