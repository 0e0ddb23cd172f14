#!/usr/bin/env python3
"""Counts the pixels that differ between two xwd screen dumps inside X0 Y0 X1 Y1 (X1, Y1 out);
with --span after the rectangle, prints the width of the columns they span instead (0 for none)."""
import sys

from xwd2png import decode


def main(a, b, x0, y0, x1, y1, span=False):
    _, _, ra = decode(a)
    _, _, rb = decode(b)
    changed = 0
    cols = set()
    for y in range(y0, y1):
        la, lb = ra[y], rb[y]
        for x in range(x0, x1):
            if la[3 * x:3 * x + 3] != lb[3 * x:3 * x + 3]:
                changed += 1
                cols.add(x)
    print(max(cols) - min(cols) + 1 if span and cols else 0 if span else changed)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], *(int(v) for v in sys.argv[3:7]), span='--span' in sys.argv[7:])
