#!/usr/bin/env bash
# Kills the game with SIGKILL while it buys characters and power-ups and wins levels,
# relaunching it over the same data folder each time, and checks the store after
# every kill (tests/e2e/StoreKillTest.cpp). Usage: scripts/kill-test.sh [KILLS] [SEED]
# (500 kills, seed 1 unless given). Builds Release, where a match takes a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-500}"
seed="${2:-1}"
cmake --preset release > /dev/null
cmake --build --preset release -j6 --target test_e2e lamplight
LAMPLIGHT_KILLS="$kills" LAMPLIGHT_KILL_SEED="$seed" build/release/tests/e2e/test_e2e --gtest_filter='StoreKill.*'
