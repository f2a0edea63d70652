#!/usr/bin/env bash
# Builds the plug-ins and plays a chord progression through the built VST3 in real time, as a
# host does, with the plug-in's window open on a virtual display: one screenshot per chord.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

screenshots="${1:-$VELMORA_ROOT/screenshots}"
echo "Velmora: building the plug-ins and playing a chord progression through the VST3 with its window open"

timed "packages" native_packages
timed "native build" build_native

host="$VELMORA_ROOT/build/tools/testhost/velmora_testhost_artefacts/Release/velmora_testhost"
vst3="$VELMORA_ROOT/build/plugin/Velmora_artefacts/Release/VST3/Velmora.vst3"

say "Playing C, A minor, F and G, two seconds each, with the window open"
echo "Screenshots of the window, one per chord, go to $screenshots"
timed "demo" xvfb-run -a -s "-screen 0 1024x768x24" "$host" editor "$vst3" "$screenshots"

say "Processor cost"
"$VELMORA_ROOT/build/tools/bench/velmora_processor_benchmark"

say "Editor cost"
xvfb-run -a -s "-screen 0 1024x768x24" "$VELMORA_ROOT/build/tools/bench/velmora_editor_benchmark"
