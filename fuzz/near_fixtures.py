#!/usr/bin/env python3
"""near_fixtures.py CORPUS_DIR FIXTURE_DIR SEED_DIR: lists corpus files that
share much with a fixture drawing (a copy or a mutant of one), which must
stay out of the repository. Exit 1 when any is found.

A file is near a fixture when a tenth of its 32-byte runs (at any offset in
the fixture, taken every 16 bytes in the file) occur in that fixture. Runs
that our own seeds (make_seeds' output in SEED_DIR, fixtures left out) hold
too are the format's common structure and not counted, nor are runs of one
or two byte values."""

import pathlib
import sys

RUN = 32
STEP = 16
NEAR = 0.10


def runs(data, step):
    return {data[i:i + RUN] for i in range(0, len(data) - RUN + 1, step)
            if len(set(data[i:i + RUN])) > 2}


def main():
    corpus, fixtures, seeds = map(pathlib.Path, sys.argv[1:4])
    names = {f.name for f in fixtures.glob('*.jww')}
    common = set()
    for f in seeds.glob('*.jww'):
        if f.name not in names:
            common |= runs(f.read_bytes(), 1)
    known = [(f.name, runs(f.read_bytes(), 1) - common) for f in sorted(fixtures.glob('*.jww'))]
    near = 0
    for f in sorted(p for p in corpus.rglob('*') if p.is_file()):
        mine = runs(f.read_bytes(), STEP) - common
        if not mine:
            continue
        for name, theirs in known:
            share = len(mine & theirs) / len(mine)
            if share >= NEAR:
                print(f'{f}: {share:.0%} of it is in {name}')
                near += 1
                break
    return 1 if near else 0


if __name__ == '__main__':
    sys.exit(main())
