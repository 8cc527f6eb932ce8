#!/usr/bin/env bash
# Builds the release configuration and starts the game; extra arguments go to it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release --target lamplight
exec ./build/release/src/app/lamplight "$@"
