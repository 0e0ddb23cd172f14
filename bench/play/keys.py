#!/usr/bin/env python3
"""Key to screen from the injector's presses and the game's key log (bench/play/play.sh):
for each press, the time to the end of the first present after the loop took its key event,
and whether a frame saw the key held at all (a lost tap when none did)."""
import sys


def main(injected, logged):
    presses = [(int(vk), int(t)) for kind, vk, t in (l.split() for l in open(injected)) if kind == 'press']
    downs, presents = {}, []
    for line in open(logged):
        kind, a, t = line.split()
        if kind == 'down':
            downs.setdefault(int(a), []).append(int(t))
        elif kind == 'present':
            presents.append((int(t), int(a)))
    bit = {37: 1, 39: 2}
    seen = {vk: 0 for vk in bit}
    delays, lost = [], 0
    for i, (vk, t) in enumerate(presses):
        mine = [d for d in downs.get(vk, []) if d >= t]
        if not mine:
            lost += 1
            continue
        down = mine[0]
        end = presses[i + 1][1] if i + 1 < len(presses) else float('inf')
        shown = [p for p, _ in presents if p > down]
        if shown:
            delays.append((shown[0] - t) / 1e6)
        if not any(down < p < end and held & bit[vk] for p, held in presents):
            lost += 1
        seen[vk] += 1
    delays.sort()
    if not delays:
        print('key to screen: no press reached the screen')
        return

    def q(f):
        return delays[min(len(delays) - 1, int(f * len(delays)))]

    print('key to screen: median %.2f ms, p99 %.2f ms, max %.2f ms over %d presses; '
          '4 ms taps lost: %d of %d (%.1f %%)' % (q(0.5), q(0.99), delays[-1], len(delays), lost, len(presses),
                                                   100.0 * lost / max(1, len(presses))))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
