#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds:
#   scripts/fuzz.sh scene_loader|script SECONDS [more libFuzzer flags]
# Builds the fuzz preset (clang, ASan, UBSan) first. New inputs gather in
# build/fuzz/corpus/TARGET; an input that crashes is kept in build/fuzz/findings/TARGET
# and the run exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh scene_loader|script SECONDS [libFuzzer flags]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  scene_loader) seeds=(assets/scenes assets/prefabs) ;;
  script) seeds=(fuzz/seeds/script) ;;
  *)
    echo "scripts/fuzz.sh: unknown target $target (scene_loader or script)" >&2
    exit 2
    ;;
esac
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target"
corpus=build/fuzz/corpus/$target
findings=build/fuzz/findings/$target
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LAMPLIGHT_ASSETS=$PWD/assets
"build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "${seeds[@]}"
