#!/usr/bin/env bash
# Plays the tutorial in a window (under Xvfb) and saves a screenshot of each of its
# steps, at 1280x720 and shrunk to phone scale (640x360), into OUT_DIR.
# Usage: scripts/tutorial-screenshots.sh OUT_DIR [PROGRAM]   (default: the debug build)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/tutorial-screenshots.sh OUT_DIR [PROGRAM]}"
program="${2:-build/debug/src/app/lamplight}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The player walks until the lamp catches the bot, opens the power-up panel once it
# is offered and taps through the three presentation panels.
cat > "$work/input.txt" <<'SCRIPT'
1.5 axis Vertical 1
6.0 axis Vertical 0
12.5 tap OpenBtn
15.0 tap btnFreeze
16.0 tap btnDrone
17.0 tap btnStealth
SCRIPT

# name and moment (seconds of fixed 60 Hz frames), one run each.
moments=(
  "01-instruction 1.0" "02-walking 4.0" "03-caught-fading-out 6.5" "04-second-character 8.5"
  "05-fading-in 10.5" "06-power-ups-offered 12.0" "07-panel-open 13.3" "08-freeze 14.5"
  "09-drone 15.5" "10-stealth 16.5" "11-lets-go 17.5" "12-closing-fade 18.8"
)
shoot() {
  local name="$1" at="$2"
  mkdir -p "$work/$name"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$program" --scene TutorialScene --seed 7 \
    --frame-step 0.0166666667 --data-dir "$work/$name" --script "$work/input.txt" \
    --screenshot "$out/$name.png" --at "$at" --seconds "$(awk "BEGIN { print $at + 0.1 }")" \
    > "$work/$name.log" 2>&1 || { echo "$name failed:"; cat "$work/$name.log"; return 1; }
  if command -v convert > /dev/null; then convert "$out/$name.png" -resize 640x360 "$out/$name-small.png"; fi
  echo "$out/$name.png"
}
pids=()
status=0
for moment in "${moments[@]}"; do
  shoot $moment &
  pids+=($!)
  # A few windows at a time: the machine is shared.
  if (( ${#pids[@]} >= 4 )); then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
