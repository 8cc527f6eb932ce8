#!/usr/bin/env bash
# The side-by-side run against a peer engine: the level of bench/peer/level.json on
# our engine and on Godot 3 headless, each timed per frame, and the ratio:
#   scripts/bench-peer.sh [--json FILE] [--frames N]
# Godot (Debian's godot3-server) is installed here when missing; nothing else needs it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target bench_peer lamplight_peer_navmesh >/dev/null
if ! command -v godot3-server >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get install -y godot3-server >/dev/null || { $sudo apt-get update >/dev/null && $sudo apt-get install -y godot3-server >/dev/null; }
fi
exec python3 scripts/bench-peer.py "$@"
