#!/bin/sh
# The computer's search and the frames that contain it, this checkout side by side with
# another build of the game (default: the branch main), in one run on the same machine:
#   bench/search_speed.sh [REF] [REPETITIONS] [MATCHES]
# Builds bench_search_speed here (build/release) and on a copy of REF (git archive into
# build/bench-baseline), then runs both, one after the other, for every CPU set: all CPUs,
# `taskset -c 0,1` and `taskset -c 0` for the Hard search, `taskset -c 0,1` for the frames of
# headless Hard matches. Prints a table (times in ms; ratio = before / after) and checks that
# both builds made the same choices. LEVEL=easy (normal) times and compares that level's search
# instead of Hard's. EXPERT=1 also times this checkout's expert search on the same three CPU
# sets (REF may have no expert level: nothing to compare it with). The two-CPU set can be
# changed with CPUS2=...; the one-CPU set with CPUS1=...; other work on the machine shows in
# the figures, which NICE=-20 (as root) lessens for both builds alike.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
REF="${1:-main}"
REPETITIONS="${2:-5}"
MATCHES="${3:-8}"
NICE="${NICE:-0}"
CPUS2="${CPUS2:-0,1}"
CPUS1="${CPUS1:-0}"
LEVEL="${LEVEL:-hard}"
EXPERT="${EXPERT:-0}"
POSITIONS="$ROOT/tests/computer/search_positions.txt"
BASE="$ROOT/build/bench-baseline"
JOBS=4

echo "== building this checkout" >&2
cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build/release" -j"$JOBS" --target bench_search_speed >/dev/null
AFTER="$ROOT/build/release/bench/bench_search_speed"

echo "== building $REF ($(git -C "$ROOT" rev-parse --short "$REF")) in $BASE" >&2
rm -rf "$BASE/src"
mkdir -p "$BASE/src"
git -C "$ROOT" archive "$REF" | tar -x -C "$BASE/src"
# The same benchmark program on both sides; a REF that builds Box2D itself finds the source
# scripts/setup fetched for this checkout.
cp "$ROOT/bench/search_speed.cpp" "$BASE/src/bench/"
cmake -S "$BASE/src" -B "$BASE/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRIMZEL_BOX2D_SOURCE="$ROOT/build/deps/box2d/box2d-2.4.1" >/dev/null 2>&1
cmake --build "$BASE/build" -j"$JOBS" --target bench_search_speed >/dev/null
BEFORE="$BASE/build/bench/bench_search_speed"

RESULTS="$ROOT/build/bench-search-speed.txt"
: >"$RESULTS"
run() {  # label side cpus command...
  label="$1"; side="$2"; cpus="$3"; shift 3
  echo "== $label $side (CPUs: $cpus)" >&2
  if [ "$cpus" = all ]; then line="$(nice -n "$NICE" "$@")"; else line="$(nice -n "$NICE" taskset -c "$cpus" "$@")"; fi
  echo "$label $side $line" | tee -a "$RESULTS" >&2
}
for set in all "$CPUS2" "$CPUS1"; do
  run search before "$set" "$BEFORE" search "$POSITIONS" "$REPETITIONS" "$LEVEL"
  run search after "$set" "$AFTER" search "$POSITIONS" "$REPETITIONS" "$LEVEL"
done
if [ "$EXPERT" = 1 ]; then
  for set in all "$CPUS2" "$CPUS1"; do run expert after "$set" "$AFTER" search "$POSITIONS" "$REPETITIONS" expert; done
fi
run frames before "$CPUS2" "$BEFORE" frames "$MATCHES"
run frames after "$CPUS2" "$AFTER" frames "$MATCHES"

# The table: one row per CPU set, before | after | ratio for every figure.
awk '
function get(line, key,   i, n, kv) {
  n = split(line, kv, " ")
  for (i = 1; i <= n; i++) if (index(kv[i], key "=") == 1) return substr(kv[i], length(key) + 2)
  return ""
}
function row(name, b, a, keys,   i, n, k, out) {
  n = split(keys, k, ",")
  out = sprintf("| %-22s |", name)
  for (i = 1; i <= n; i++) {
    out = out sprintf(" %7.2f | %7.2f | %5.2fx |", get(b, k[i]), get(a, k[i]), get(b, k[i]) / (get(a, k[i]) + 1e-9))
  }
  print out
}
$1 == "search" && $2 == "before" { sb[++nb] = $0 }
$1 == "search" && $2 == "after" { sa[++na] = $0 }
$1 == "expert" { ex[++nx] = $0 }
$1 == "frames" && $2 == "before" { fb = $0 }
$1 == "frames" && $2 == "after" { fa = $0 }
END {
  print "\n'"$LEVEL"' search, ms (" get(sa[1], "positions") " positions x " get(sa[1], "repetitions") "; before | after | before/after)\n"
  print "| CPUs (threads before/after) | median | | | p99 | | | max | | | limit median | | | limit p99 | | |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  same = 1
  for (i = 1; i <= na; i++) {
    name = get(sa[i], "cpus") " (" get(sb[i], "threads") "/" get(sa[i], "threads") ")"
    row(name, sb[i], sa[i], "median,p99,max,limit_median,limit_p99")
    if (get(sb[i], "choices") != get(sa[i], "choices") || get(sa[i], "choices") != get(sa[1], "choices")) same = 0
    if (get(sa[i], "one_thread_same") != 1 || get(sb[i], "one_thread_same") != 1) same = 0
  }
  print "\nlimit: one thread'"'"'s time (same positions, the same build) / CPUs"
  if (nx > 0) {
    print "\nexpert search of this checkout, ms (" get(ex[1], "positions") " positions x " get(ex[1], "repetitions") ")\n"
    print "| CPUs (threads) | median | p99 | max | one thread median | one thread p99 | the same choices on one thread |"
    print "|---|---|---|---|---|---|---|"
    for (i = 1; i <= nx; i++) {
      printf "| %s (%s) | %.2f | %.2f | %.2f | %.2f | %.2f | %s |\n", get(ex[i], "cpus"), get(ex[i], "threads"),
        get(ex[i], "median"), get(ex[i], "p99"), get(ex[i], "max"), get(ex[i], "one_thread_median"),
        get(ex[i], "one_thread_p99"), get(ex[i], "one_thread_same") == 1 ? "yes" : "NO"
      if (get(ex[i], "one_thread_same") != 1 || get(ex[i], "choices") != get(ex[1], "choices")) same = 0
    }
  }
  print "choices: " (same ? "the same in every run, before and after, on every thread count" : "DIFFERENT between runs")
  print "\nheadless Hard matches on CPUs '"$CPUS2"', ms per frame (before | after | before/after)\n"
  print "| frames | median | | | p99 | | | max | | |"
  print "|---|---|---|---|---|---|---|---|---|---|"
  row("all (" get(fa, "frames") ")", fb, fa, "median,p99,max")
  row("with a search (" get(fa, "search_frames") ")", "median=" get(fb, "search_median") " p99=" get(fb, "search_p99") " max=" get(fb, "search_max"),
      "median=" get(fa, "search_median") " p99=" get(fa, "search_p99") " max=" get(fa, "search_max"), "median,p99,max")
  print "\nframes with a search over 16.7 ms: before " get(fb, "search_over_16.7") " of " get(fb, "search_frames") ", after " get(fa, "search_over_16.7") " of " get(fa, "search_frames")
  exit same ? 0 : 1
}' "$RESULTS"
