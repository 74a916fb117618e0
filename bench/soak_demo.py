#!/usr/bin/env python3
"""Soak run: many demo matches (the computer against the computer) in one headless run.

Reports whether every match ended, the moves and frames per match, any stuck turn (a move
that never ended), and the resident memory after the first match, after the warm-up and at
the end. Exit status 0 when every match ended, no turn stuck and the memory grew by less
than the allowed share after the warm-up; 1 otherwise.

    bench/soak_demo.py [--binary build/release/app/brimzel] [--matches 200] [--levels normal,hard]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"^demo (\d+): (\d+) : (\d+) after (\d+) moves, (\d+) frames, rss ([\d.]+) MB$")
STUCK = re.compile(r"^demo (\d+): stuck turn")
ENDLESS = re.compile(r"^demo (\d+): endless match")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "app", "brimzel"))
    parser.add_argument("--matches", type=int, default=200)
    parser.add_argument("--levels", default="normal,hard", help="side 1's and side 2's levels")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--warm-up", type=int, default=10, help="matches before the memory baseline")
    parser.add_argument("--max-growth", type=float, default=5.0, help="allowed memory growth after the warm-up, %%")
    parser.add_argument("--keep", metavar="DIR", help="keep the log and the records (replays/) in DIR")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="brimzel-soak-") as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        log = os.path.join(folder, "soak.log")
        command = [args.binary, "--headless", "--window", "320x192", "--seed", str(args.seed),
                   "--data-dir", os.path.join(folder, "data"), "--log", log,
                   "--scene", "demo", "--level", args.levels, "--demo-matches", str(args.matches)]
        start = time.monotonic()
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds = time.monotonic() - start
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        kept = len(os.listdir(os.path.join(folder, "data", "replays")))

    matches = [LINE.match(l) for l in lines]
    matches = [m for m in matches if m]
    stuck = [l for l in lines if STUCK.match(l)]
    endless = [l for l in lines if ENDLESS.match(l)]
    moves = [int(m.group(4)) for m in matches]
    frames = [int(m.group(5)) for m in matches]
    rss = [float(m.group(6)) for m in matches]
    ended = len(matches) - len(stuck) - len(endless)
    print(f"demo {args.levels}, {args.matches} matches, seed {args.seed}: {seconds:.1f} s, exit status {run.returncode}")
    print(f"  ended            {ended} of {args.matches}")
    print(f"  stuck turns      {len(stuck)}")
    for l in stuck:
        print(f"    {l}")
    print(f"  endless matches  {len(endless)} (stopped after 20 minutes of play; --keep DIR keeps their records)")
    for l in endless:
        print(f"    {l}")
    if moves:
        print(f"  moves per match  min {min(moves)}  mean {statistics.mean(moves):.1f}  max {max(moves)}")
        print(f"  frames per match min {min(frames)}  mean {statistics.mean(frames):.0f}  max {max(frames)}")
        wins1 = sum(1 for m in matches if int(m.group(2)) > int(m.group(3)))
        print(f"  side 1 won       {wins1} of {len(matches)}")
    print(f"  records kept     {kept}")
    growth = 0.0
    if rss:
        base = rss[min(args.warm_up, len(rss)) - 1]
        growth = (rss[-1] - base) / base * 100.0 if base > 0 else 0.0
        print(f"  resident memory  after match 1 {rss[0]:.1f} MB, after match {min(args.warm_up, len(rss))} "
              f"{base:.1f} MB, at the end {rss[-1]:.1f} MB: {growth:+.1f} % after the warm-up")
    ok = (run.returncode == 0 and ended == args.matches and not stuck and not endless and growth < args.max_growth)
    print("  soak: " + ("clean" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
