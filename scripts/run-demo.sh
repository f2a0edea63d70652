#!/usr/bin/env bash
# usage: bash scripts/run-demo.sh [screenshot folder]
#
# Builds the plug-ins and plays two chord progressions through the built VST3 in real time, as a
# host does, with the plug-in's window open on a virtual display: synthetic tones (C, Am, F, G),
# then a piano (C, Am, F, G, Dm, Em) rendered from a MIDI file. Saves a screenshot of the window
# per chord in <screenshot folder>/tones and <screenshot folder>/piano (by default screenshots/ in
# the repository), prints what each read-out shows, then the processor's and the editor's cost.
# Installs the Debian packages it needs (run it as root).
#
#   -h, --help   print this and stop
#
# Environment:
#   VELMORA_JOBS              build jobs (default: one per core)
#   VELMORA_APT_WAIT_SECONDS  how long to wait for another program that holds the package
#                             manager (default 600)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments 1 "$@"

screenshots="${1:-$VELMORA_ROOT/screenshots}"
echo "Velmora: building the plug-ins and playing chord progressions through the VST3 with its window open"
echo "(a first run on a fresh machine installs packages and builds for about 5 minutes on 8 cores, 10 on 2)"

timed "packages" native_packages
timed "demo packages" need_packages fluidsynth timgm6mb-soundfont
timed "native build" build_native

host="$VELMORA_ROOT/build/tools/testhost/velmora_testhost_artefacts/Release/velmora_testhost"
vst3="$VELMORA_ROOT/build/plugin/Velmora_artefacts/Release/VST3/Velmora.vst3"
display=(xvfb-run -a -s "-screen 0 1024x768x24")

say "Synthetic tones: C, A minor, F and G, two seconds each, with the window open"
echo "Screenshots go to $screenshots/tones"
timed "tones" "${display[@]}" "$host" editor "$vst3" "$screenshots/tones"

say "Piano: C, A minor, F, G, D minor, E minor in root position, rendered with FluidSynth"
work="$VELMORA_ROOT/build/demo"
mkdir -p "$work"
mapfile -t chords < <(python3 "$VELMORA_ROOT/tools/demo/make-progression-midi.py" "$work/progression.mid")
fluidsynth -ni -q -F "$work/progression.wav" -r 48000 -g 0.6 /usr/share/sounds/sf2/TimGM6mb.sf2 "$work/progression.mid"
echo "Screenshots go to $screenshots/piano"
timed "piano" "${display[@]}" "$host" editor "$vst3" "$screenshots/piano" "$work/progression.wav" "${chords[@]}"

say "Processor cost"
"$VELMORA_ROOT/build/tools/bench/velmora_processor_benchmark"

say "Editor cost"
"${display[@]}" "$VELMORA_ROOT/build/tools/bench/velmora_editor_benchmark"
