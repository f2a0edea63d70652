// MIDI nodes. Velmora takes and makes no MIDI: JUCE's wrapper only names the node type in
// declarations, and never reaches a node.
#pragma once

class AAX_IMIDINode;
