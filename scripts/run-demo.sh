#!/usr/bin/env bash
# Builds the plug-ins and plays a chord progression through the built VST3 in real time, as a
# host does, checking that the audio comes back unchanged.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

echo "Velmora: building the plug-ins and playing a chord progression through the VST3"

timed "packages" native_packages
timed "native build" build_native

host="$VELMORA_ROOT/build/tools/testhost/velmora_testhost_artefacts/Release/velmora_testhost"
vst3="$VELMORA_ROOT/build/plugin/Velmora_artefacts/Release/VST3/Velmora.vst3"

say "Playing C, A minor, F and G, two seconds each"
"$host" play "$vst3" 2

say "Processor cost"
"$VELMORA_ROOT/build/tools/bench/velmora_processor_benchmark"
