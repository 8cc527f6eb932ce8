#!/usr/bin/env bash
# The monkey campaign: `lamplight --headless --monkey EVENTS` for SEEDS seeds from
# FIRST, JOBS at a time, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan preset; PRESET=asan-fast has the same sanitizers in an optimised build,
# several times quicker; PRESET=debug or release picks another build). Seeds run at a
# lower priority, as the machine is shared.
#
#   scripts/monkey.sh [EVENTS] [SEEDS] [JOBS] [FIRST]    (default 100000 20 4 1)
#
# Each seed plays on a fresh data folder under build/monkey/seed-N, which keeps its
# log and output. One line per seed, then a total; the status is 1 if any seed broke
# (its line is the monkey's summary, or the sanitizer's first line).
set -euo pipefail
cd "$(dirname "$0")/.."
EVENTS=${1:-100000}
SEEDS=${2:-20}
JOBS=${3:-4}
FIRST=${4:-1}
PRESET=${PRESET:-asan}

cmake --preset "$PRESET" > /dev/null
cmake --build --preset "$PRESET" --target lamplight -j 6
export LAMPLIGHT_BIN="$PWD/build/$PRESET/src/app/lamplight"
export MONKEY_OUT="$PWD/build/monkey"
export MONKEY_EVENTS="$EVENTS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/system-leaks.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$MONKEY_OUT"

one_seed() {
  local seed=$1 dir="$MONKEY_OUT/seed-$1" status=0 started
  rm -rf "$dir"
  mkdir -p "$dir/data"
  started=$(date +%s)
  nice -n 10 "$LAMPLIGHT_BIN" --headless --monkey "$MONKEY_EVENTS" --seed "$seed" --data-dir "$dir/data" --log "$dir/log" \
    > "$dir/out" 2>&1 || status=$?
  local summary
  summary=$(grep -E '^monkey: ([0-9]+ events|broke)' "$dir/out" | tail -n 1 || true)
  [ -n "$summary" ] || summary=$(grep -m 1 -E 'ERROR|runtime error' "$dir/out" || echo "no summary, see $dir/out")
  echo "seed $seed: status $status in $(( $(date +%s) - started )) s: $summary"
  [ "$status" -eq 0 ]
}
export -f one_seed

failed=0
seq "$FIRST" $((FIRST + SEEDS - 1)) | xargs -P "$JOBS" -I{} bash -c 'one_seed {}' > "$MONKEY_OUT/summary.txt" || failed=1
sort -n -k2 "$MONKEY_OUT/summary.txt"
echo "monkey: $SEEDS seeds of $EVENTS events ($PRESET build): $([ $failed -eq 0 ] && echo 'no fault' || echo 'FAULTS above')"
exit $failed
