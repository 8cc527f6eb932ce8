#!/usr/bin/env bash
# Photographs levels in a window (under Xvfb) as a player meets them, at 1280x720 and
# shrunk to phone scale (640x360, the -small pictures), into OUT_DIR:
#   <role>-<nn>-follow.png    the follow camera during play, at a moment with a view cone
#                             and a bot in the picture (see below)
#   <role>-<nn>-top.png       the same moment from straight above the level
#   <role>-<nn>-briefing.png  the level's briefing, before the match starts
# Usage: scripts/level-screenshots.sh OUT_DIR [ROLE] [LEVEL]
# ROLE (hider or seeker) and LEVEL narrow it to one role or one level. The program is
# build/release's, else build/debug's; LAMPLIGHT=path overrides it. JOBS windows at a
# time (default 3).
#
# The moment is found by playing the level headless first with the same seed (a run
# with the same fixed frame steps, 30 a second to spare the machine, plays the same in
# a window): as seeker, just before the autopilot's first catch two seconds or more
# into play, when the lamp is on the bot; as hider, just before the seeker catches the
# autopilot, or an idle player when the autopilot is never caught.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:?usage: scripts/level-screenshots.sh OUT_DIR [ROLE] [LEVEL]}"
only_role="${2:-}"
only_level="${3:-}"
jobs="${JOBS:-3}"
case "$only_role" in ''|hider|seeker) ;; *) echo "level-screenshots: ROLE is hider or seeker, not \"$only_role\"" >&2; exit 2;; esac
case "$only_level" in *[!0-9]*) echo "level-screenshots: LEVEL is a level number, not \"$only_level\"" >&2; exit 2;; esac
case "$jobs" in *[!0-9]*|''|0) echo "level-screenshots: JOBS is a whole number above 0" >&2; exit 2;; esac
command -v convert > /dev/null || { echo "level-screenshots: needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 2; }

source scripts/level-common.sh
find_lamplight level-screenshots

level_counts

mkdir -p "$out"
copy_to_work
# One start-up check of every level for all the runs: each run's folder gets its
# record, and the navmeshes built so far, but progress of its own.
"$bin" --headless --assets "$assets" --data-dir "$work/warm" --seconds 0 > "$work/warm.log" 2>&1 ||
  { echo "level-screenshots: the program does not start:"; cat "$work/warm.log"; exit 1; } >&2

# Fresh progress for one run of a level: prints its flags.
prepare() {
  local dir="$1" role="$2" level="$3"
  mkdir -p "$dir"
  cp "$work/warm/checked-assets.txt" "$dir/"
  cp -r "$work/warm/navmesh" "$dir/" 2>/dev/null || true
  local state=0 key=hiderlevel
  if [ "$role" = seeker ]; then state=1; key=seekerlevel; fi
  echo "--assets $assets --data-dir $dir --scene GamePlay --frame-step 0.0333333333 --set tutorial=1 --set gamestate=$state" \
       "--set $key=$level --set ${key}Unlock=$level"
}

# The game time of the first catch of a headless match at least two seconds into play
# (one at the very start would be photographed during the countdown), or nothing.
first_catch() {
  local dir="$1"; shift
  local play=7
  [ "$1" = seeker ] && play=12
  "$bin" --headless $(prepare "$dir" "${@:1:2}") --seed "$3" --quit-after-match --seconds 400 --log "$dir/log" \
    "${@:4}" > /dev/null 2>&1 || true
  awk -v from=$((play + 2)) '/Captured/ { sub(/^\[ */, ""); sub(/\].*/, ""); if ($1 + 0 >= from) { print $1 + 0; exit } }' "$dir/log"
}

shoot() {
  local name="$1" seconds="$2"; shift 2
  if ! SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "$@" --screenshot "$out/$name.png" \
      --at "$seconds" --seconds "$(awk "BEGIN { print $seconds + 0.05 }")" > "$work/$name.log" 2>&1; then
    echo "level-screenshots: $name failed:" >&2
    cat "$work/$name.log" >&2
    return 1
  fi
  convert "$out/$name.png" -resize 640x360 "$out/$name-small.png"
  echo "$out/$name.png"
}

level_shots() {
  local role="$1" level="$2"
  local name
  name="$role-$(printf %02d "$level")"
  local dir="$work/$name" seed=1 mode=(--autoplay) at=""
  if [ "$role" = seeker ]; then
    at="$(first_catch "$dir/survey" "$role" "$level" "$seed" --autoplay)"
    # The lamp is on the bot a moment before the catch.
    [ -n "$at" ] && at="$(awk "BEGIN { print $at - 0.3 }")"
  else
    for seed in 1 2 3 4; do
      at="$(first_catch "$dir/survey-$seed" "$role" "$level" "$seed" --autoplay)"
      [ -n "$at" ] && break
    done
    if [ -z "$at" ]; then
      # An idle player keeps the briefing from holding the match by closing it.
      seed=1
      printf '0.1 tap btnCloseBriefing\n' > "$work/$name-close.txt"
      mode=(--script "$work/$name-close.txt")
      at="$(first_catch "$dir/survey-idle" "$role" "$level" "$seed" "${mode[@]}")"
    fi
    # The seeker comes into the picture with its cone a moment before the catch.
    [ -n "$at" ] && at="$(awk "BEGIN { print $at - 0.8 }")"
  fi
  # No catch at all: a while into play (the countdown is 7 s as hider, 12 s as seeker).
  [ -n "$at" ] || at=$([ "$role" = seeker ] && echo 20 || echo 12)
  local status=0
  shoot "$name-follow" "$at" $(prepare "$dir/follow" "$role" "$level") --seed "$seed" "${mode[@]}" || status=1
  shoot "$name-top" "$at" $(prepare "$dir/top" "$role" "$level") --seed "$seed" "${mode[@]}" --screenshot-view top ||
    status=1
  shoot "$name-briefing" 1 $(prepare "$dir/briefing" "$role" "$level") --seed "$seed" || status=1
  return $status
}
export -f prepare first_catch shoot level_shots
export bin assets work out

{
  for role in seeker hider; do
    [ -n "$only_role" ] && [ "$role" != "$only_role" ] && continue
    count="$seeker_levels"; [ "$role" = hider ] && count="$hider_levels"
    for level in $(seq 1 "$count"); do
      [ -n "$only_level" ] && [ "$level" != "$only_level" ] && continue
      echo "$role $level"
    done
  done
} | xargs -P "$jobs" -n 2 bash -c 'level_shots "$@"' _
