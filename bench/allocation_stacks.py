#!/usr/bin/env python3
"""Groups the allocation stacks a benchmark recorded (ZENTO_ALLOCATION_STACKS)
by their first frames outside the allocator, with places in the sources.

usage: allocation_stacks.py STACKS [--frames N] [--frames-per-round F]
"""
import argparse
import bisect
import collections
import subprocess

# Frames that say nothing of the cause: the counter and the allocators.
SKIPPED = ('AllocationCounter', 'operator new', 'malloc', 'calloc', 'realloc', 'QArrayData::allocate',
           'QArrayData::reallocateUnaligned', 'qMalloc', 'qRealloc', 'QListData::', 'backtrace')


def read(path):
    stacks, maps = [], []
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if fields[0] == 'stack':
                stacks.append((int(fields[1]), int(fields[2]), [int(a, 16) for a in fields[3:]]))
            elif fields[0] == 'map' and len(fields) >= 7 and 'x' in fields[2]:
                low, high = (int(a, 16) for a in fields[1].split('-'))
                maps.append((low, high, int(fields[3], 16), fields[6]))
    maps.sort()
    return stacks, maps


def resolve(addresses, maps):
    """Address -> 'function (file:line)' through addr2line, one call per binary."""
    starts = [m[0] for m in maps]
    per_binary = collections.defaultdict(list)
    for address in addresses:
        at = bisect.bisect_right(starts, address) - 1
        if at >= 0 and address < maps[at][1]:
            low, _, offset, path = maps[at]
            per_binary[path].append((address, address - low + offset - 1))
    names = {}
    for path, pairs in per_binary.items():
        out = subprocess.run(['addr2line', '-C', '-f', '-e', path] + ['%x' % p[1] for p in pairs],
                             capture_output=True, text=True).stdout.split('\n')
        for at, (address, _) in enumerate(pairs):
            function, place = out[2 * at], out[2 * at + 1]
            names[address] = '%s (%s)' % (function, place.split('/')[-1])
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('stacks')
    parser.add_argument('--frames', type=int, default=6, help='frames shown of each group')
    parser.add_argument('--per-round', type=float, default=60, help='frames of the recorded round')
    parser.add_argument('--by-caller', action='store_true',
                        help='group by the innermost frame and the first frame in the program\'s own sources')
    arguments = parser.parse_args()
    stacks, maps = read(arguments.stacks)
    names = resolve({a for _, _, frames in stacks for a in frames}, maps)
    groups = collections.Counter()
    threads = collections.Counter()
    for thread, _, frames in stacks:
        shown = [names.get(a, '??') for a in frames]
        shown = [s for s in shown if not any(skip in s for skip in SKIPPED)]
        if arguments.by_caller:
            own = [f for f in shown if not f.endswith('(??:?)')]
            shown = shown[:2] + ['...'] + own[:arguments.frames]
        else:
            shown = shown[:arguments.frames]
        groups[(thread, tuple(shown))] += 1
        threads[thread] += 1
    print('%d allocations, %.1f per frame' % (len(stacks), len(stacks) / arguments.per_round))
    for thread, count in threads.most_common():
        print('thread %d: %.1f per frame' % (thread, count / arguments.per_round))
    for (thread, frames), count in groups.most_common():
        print('\n%.2f per frame (thread %d)' % (count / arguments.per_round, thread))
        for frame in frames:
            print('    ' + frame)


if __name__ == '__main__':
    main()
