#!/usr/bin/env bash
# Builds the debug configuration and runs every test (the GL tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug
cmake --build --preset debug
scripts/with-display ctest --preset debug "$@"
