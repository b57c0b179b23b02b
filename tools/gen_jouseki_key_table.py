#!/usr/bin/env python3
"""Writes common/jouseki_key_table.cpp: the 2,344 fixed random key pairs.

Run once; the output is committed and must never change, because the opening
books are keyed with these values. splitmix64 from a fixed seed makes it
reproducible."""
import sys

SEED = 0x4B6F7276616E6532  # "Korvane2"
COUNT = 2344


def splitmix64(state):
    while True:
        state = (state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        yield z ^ (z >> 31)


def main(path):
    gen = splitmix64(SEED)
    lines = [
        "// Generated once by tools/gen_jouseki_key_table.py from a fixed seed; never edit.",
        "// The opening books are keyed with these values.",
        '#include "common/jouseki_key_table.h"',
        "",
        "const JousekiKey jouseki_key_table[kJousekiKeyCount] = {",
    ]
    for _ in range(COUNT):
        v = next(gen)
        lines.append("    {0x%08Xu, 0x%08Xu}," % (v & 0xFFFFFFFF, v >> 32))
    lines.append("};")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "common/jouseki_key_table.cpp")
