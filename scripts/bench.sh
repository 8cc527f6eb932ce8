#!/usr/bin/env bash
# Builds the release configuration and prints every benchmark figure in one table:
#   scripts/bench.sh [--json FILE] [--window]
# (--window also measures the window's memory; without a display it runs under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target lamplight bench_physics bench_nav bench_bots bench_match >/dev/null
if [[ " $* " == *" --window "* && -z "${DISPLAY:-}" ]]; then
  exec scripts/with-display python3 scripts/bench-report.py "$@"
fi
exec python3 scripts/bench-report.py "$@"
