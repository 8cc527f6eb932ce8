#!/usr/bin/env bash
# Builds the release configuration and prints every benchmark figure in one table:
#   scripts/bench.sh [--json FILE] [--window] [--peer FILE]
# (--window also measures the window's memory, under Xvfb when there is no display;
# --peer prints the JSON of scripts/bench-peer.sh beside the figures).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target lamplight bench_physics bench_nav bench_bots bench_match >/dev/null
if [[ " $* " == *" --window "* && -z "${DISPLAY:-}" ]]; then
  exec scripts/with-display python3 scripts/bench-report.py "$@"
fi
exec python3 scripts/bench-report.py "$@"
