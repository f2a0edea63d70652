#!/usr/bin/env python3
"""Writes the demo's chord progression as a standard MIDI file: C, Am, F, G, Dm, Em in root
position around middle C on a piano, one chord every two seconds (a bar at 120 beats a minute).
Prints the chords, one per line, in order."""
import argparse
import struct
import sys

TICKS_PER_BEAT = 480
CHORDS = [            # MIDI note numbers, root position
    ("C", [60, 64, 67]),
    ("Am", [57, 60, 64]),
    ("F", [53, 57, 60]),
    ("G", [55, 59, 62]),
    ("Dm", [50, 53, 57]),
    ("Em", [52, 55, 59]),
]


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def track():
    events = bytearray()
    events += var_len(0) + b"\xff\x51\x03" + (500000).to_bytes(3, "big")  # 120 beats a minute
    events += var_len(0) + b"\xc0\x00"                                    # piano
    bar = 4 * TICKS_PER_BEAT
    held = bar - TICKS_PER_BEAT // 8      # a short gap before the next chord
    for _, notes in CHORDS:
        for i, n in enumerate(notes):
            events += var_len(0) + bytes([0x90, n, 96])
        for i, n in enumerate(notes):
            events += var_len(held if i == 0 else 0) + bytes([0x80, n, 0])
        events += var_len(bar - held) + b"\xff\x01\x00"                 # spacer to the bar line
    events += var_len(0) + b"\xff\x2f\x00"
    return bytes(events)


def main():
    parser = argparse.ArgumentParser(
        usage="%(prog)s [-h] <out.mid>", description=__doc__,
        epilog="A file name that starts with - can be given as ./-name.")
    parser.add_argument("out", metavar="<out.mid>", nargs="?", help="the MIDI file to write")
    args, rest = parser.parse_known_args()
    options = [a for a in rest if a.startswith("-")]
    if options:
        parser.error(f"unknown option {options[0]} (a name that starts with - can be given as ./{options[0]})")
    if rest:
        parser.error(f"too many arguments: {' '.join(rest)}")
    if args.out is None:
        parser.error("the MIDI file to write is missing")
    out = args.out
    body = track()
    try:
        with open(out, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT))
            f.write(b"MTrk" + struct.pack(">I", len(body)) + body)
    except OSError as e:
        sys.exit(f"{parser.prog}: cannot write {out}: {e.strerror}")
    for name, _ in CHORDS:
        print(name)


if __name__ == "__main__":
    main()
