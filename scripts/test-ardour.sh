#!/usr/bin/env bash
# usage: bash scripts/test-ardour.sh
#
# Runs the built Velmora VST3 and VST2 (built first if need be) in a real DAW, Ardour 7, headless:
# parameters and state through a save and a reload in a new Ardour process, audio through an
# export, damaged states. Installs Ardour if it is missing; its files and logs go to build/ardour/.
#
#   -h, --help   print this and stop
#
# Environment:
#   VELMORA_JOBS              build jobs (default: one per core)
#   VELMORA_APT_WAIT_SECONDS  how long to wait for another program that holds the package
#                             manager (default 600)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments 0 "$@"

echo "Velmora in Ardour: VST3 and VST2 through save, reload, export and damaged states"

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

need_packages ardour
command -v ardour7-lua >/dev/null || fail "ardour7-lua is missing after installing ardour"
ardour_lib=/usr/lib/ardour7
for tool in ardour-vst3-scanner ardour-vst-scanner; do
    [ -x "$ardour_lib/$tool" ] || fail "$ardour_lib/$tool is missing after installing ardour"
done

daw_tests="$VELMORA_ROOT/tests/daw"
artefacts="$VELMORA_ROOT/build/plugin/Velmora_artefacts/Release"
vst3_dir="$artefacts/VST3"
vst2_dir="$artefacts/VST"
# The plug-ins as the sources stand (a no-op after the native build of scripts/test-all.sh).
if [ -f "$VELMORA_ROOT/build/build.ninja" ]; then
    cmake --build "$VELMORA_ROOT/build" -j "$VELMORA_JOBS" --target Velmora_VST3 Velmora_VST >/dev/null
else
    say "Building the plug-ins"
    build_native
fi

# Everything Ardour writes (configuration, plug-in cache, sessions) stays in the build tree.
work="$VELMORA_ROOT/build/ardour"
rm -rf "$work"
mkdir -p "$work/home" "$work/config/ardour7/export" "$work/cache" "$work/data" "$work/state"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
export VST3_PATH="$vst3_dir" LXVST_PATH="$vst2_dir"
cp "$daw_tests"/export/*.format "$daw_tests"/export/*.preset "$work/config/ardour7/export/"
preset=$(sed -n 's/.*<ExportPreset id="\([^"]*\)".*/\1/p' "$daw_tests"/export/*.preset)

# Ardour trusts its plug-in cache only when the plug-in is older by whole seconds; a plug-in
# linked a moment ago would be skipped as changed since its scan.
newest=$(find "$vst3_dir/Velmora.vst3" "$vst2_dir/libVelmora.so" -printf '%T@\n' | sort -n | tail -n 1)
while [ "$(date +%s)" -le $(( ${newest%.*} + 1 )) ]; do sleep 0.2; done

say "Scanning the plug-ins with Ardour's scanners"
LD_LIBRARY_PATH="$ardour_lib" "$ardour_lib/ardour-vst3-scanner" -f -q "$vst3_dir/Velmora.vst3" \
    || fail "Ardour's VST3 scanner rejected $vst3_dir/Velmora.vst3"
LD_LIBRARY_PATH="$ardour_lib" "$ardour_lib/ardour-vst-scanner" -f -q "$vst2_dir/libVelmora.so" \
    || fail "Ardour's VST2 scanner rejected $vst2_dir/libVelmora.so"

# Runs one Ardour process on a script; its full output goes to a log, the test's own lines
# (and on failure the end of the log) to the console. Returns Ardour's exit status.
run_ardour() {
    local log="$1"; shift
    local status=0
    (cd "$(dirname "$log")" && timeout 300 ardour7-lua "$@") >"$log" 2>&1 || status=$?
    grep -a '^\[daw\]' "$log" || true
    if [ $status -ne 0 ]; then
        printf -- '--- Ardour exited with status %d; end of %s:\n' "$status" "$log"
        tail -n 30 "$log"
    fi
    return $status
}

# Ardour 7.3 headless now and then corrupts its own heap and dies by a signal, also in sessions
# without plug-ins: while it leaves, and in its butler thread when a recording stops
# (Playlist::relayer). Each script prints its verdict as soon as it has one: a verdict stands; a
# run killed by a signal before its verdict is repeated from where that step started.
# run_step <name> <verdict pattern> <script> <args...>
run_step() {
    local name="$1" verdict="$2"; shift 2
    local attempt log status
    for attempt in 1 2 3 4; do
        log="$dir/$name-$attempt.log"
        status=0
        run_ardour "$log" "$@" || status=$?
        grep -q '^FAIL' "$log" && return 1
        if grep -q "^\[daw\] .*$verdict\$" "$log"; then
            [ $status -eq 0 ] || printf '*** Ardour died (status %d) after its verdict: known Ardour fault\n' "$status"
            return 0
        fi
        [ $status -ge 128 ] || return 1
        printf '*** Ardour died (status %d) before its verdict: known Ardour fault, attempt %d of 4\n' \
            "$status" "$attempt"
        # The sessions of a cut-off create are half made: the next attempt makes them anew.
        if [ "$name" = create ]; then rm -rf "$dir/roundtrip" "$dir/damaged"; fi
    done
    return 1
}

run_format() {
    local format="$1"
    local dir="$work/$format"
    mkdir -p "$dir"
    say "Ardour with the $format: create and save"
    run_step create ': saved with [0-9]* damaged Velmora states' \
        "$daw_tests/create-sessions.lua" "$format" "$dir" || return 1
    say "Ardour with the $format: reload in a new process, damaged states"
    run_step check ': all checks passed' "$daw_tests/check-sessions.lua" "$format" "$dir" || return 1
    say "Ardour with the $format: export and compare with the input"
    run_step export ': the export equals the input' \
        "$daw_tests/export-session.lua" "$format" "$dir" "$preset"
}

status=0
for format in vst3 vst2; do
    timed "ardour $format" run_format "$format" || status=1
done
[ $status -eq 0 ] || fail "Velmora in Ardour: see the output above (logs in $work)"
echo "Velmora in Ardour: all passed"
