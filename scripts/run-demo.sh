#!/usr/bin/env bash
# Plays C, A minor, F and G (two seconds each) through the built VST3 with its editor open on a
# virtual display, and saves one screenshot per chord.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

out="${1:-$VELMORA_ROOT/screenshots}"
echo "Velmora: playing C, Am, F, G through the VST3 with its editor open; screenshots go to $out"

timed "packages" native_packages

build_demo() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$VELMORA_ROOT/build" -j "$VELMORA_JOBS" --target velmora_editor_host Velmora_VST3
}
timed "build" build_demo

vst3="$(find "$VELMORA_ROOT/build/plugin" -type d -name 'Velmora.vst3' | head -n 1)"
host="$(find "$VELMORA_ROOT/build/tools/editorhost" -type f -name velmora_editor_host -perm -u+x | head -n 1)"
[ -n "$vst3" ] && [ -n "$host" ] || { echo "the build left no Velmora.vst3 or no editor host" >&2; exit 1; }

timed "demo" xvfb-run -a -s "-screen 0 1024x768x24" "$host" "$vst3" "$out"
