#!/usr/bin/env bash
# Plays every level of both roles headless, N seeds each, once with the autopilot and
# once with an idle player, and prints one table row per level and role:
#   scripts/level-report.sh [N] [JOBS] [ROLE] [LEVEL]
# N seeds (default 5), JOBS parallel runs (default 6); ROLE (hider or seeker) and LEVEL
# narrow the table to one role or one level while a level is being tuned.
# The program is build/release's, else build/debug's; LAMPLIGHT=path overrides it.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds="${1:-5}"
jobs="${2:-6}"
only_role="${3:-}"
only_level="${4:-}"
case "$seeds$jobs" in *[!0-9]*|'') echo "level-report: N and JOBS are whole numbers" >&2; exit 2;; esac
case "$only_role" in ''|hider|seeker) ;; *) echo "level-report: ROLE is hider or seeker, not \"$only_role\"" >&2; exit 2;; esac
case "$only_level" in *[!0-9]*) echo "level-report: LEVEL is a level number, not \"$only_level\"" >&2; exit 2;; esac

source scripts/level-common.sh
find_lamplight level-report

level_counts

copy_to_work

# One match: prints "role level mode seed won seconds coins clock".
play() {
  local role="$1" level="$2" mode="$3" seed="$4"
  local dir="$work/$role-$level-$mode-$seed"
  mkdir -p "$dir"
  local state=0 key=hiderlevel countdown=7
  if [ "$role" = seeker ]; then state=1; key=seekerlevel; countdown=12; fi
  local extra=()
  if [ "$mode" = autopilot ]; then
    extra+=(--autoplay)
  else
    # Even an idle player closes the level's briefing, or the match never starts.
    printf '0.1 tap btnCloseBriefing\n' >"$dir/close.txt"
    extra+=(--script "$dir/close.txt")
  fi
  if ! "$bin" --headless --assets "$assets" --data-dir "$dir" --scene GamePlay --seed "$seed" --quit-after-match \
      --seconds 1200 --set tutorial=1 --set gamestate="$state" --set "$key=$level" --set "${key}Unlock=$level" \
      --log "$dir/log" "${extra[@]}" >"$dir/out" 2>&1 || [ ! -s "$dir/log" ]; then
    echo "level-report: $role level $level ($mode, seed $seed) did not run: $(head -n 1 "$dir/out")" >&2
    return 0
  fi
  local coins
  coins="$("$bin" --data-dir "$dir" --print-progress 2>/dev/null | sed -n 's/^coins=//p')"
  awk -v role="$role" -v level="$level" -v mode="$mode" -v seed="$seed" -v coins="${coins:-0}" \
      -v countdown="$countdown" '
    function stamp(line) { sub(/^\[ */, "", line); sub(/\].*/, "", line); return line + 0 }
    /autopilot: .* s on the clock/ { for (i = 1; i <= NF; i++) if ($i == "with") clock = $(i + 1) }
    result == "" && /Level Complete Fun/ { result = 1; at = stamp($0) }
    result == "" && /Game Over Fun/ { result = 0; at = stamp($0) }
    END {
      if (result == "") { result = 0; at = -1 }
      printf "%s %s %s %s %d %.1f %d %s\n", role, level, mode, seed, result,
             at < 0 ? -1 : at - countdown, coins, clock == "" ? "-" : clock
    }' "$dir/log"
}
export -f play
export bin work assets

{
  for role in seeker hider; do
    [ -n "$only_role" ] && [ "$role" != "$only_role" ] && continue
    count="$seeker_levels"; [ "$role" = hider ] && count="$hider_levels"
    for level in $(seq 1 "$count"); do
      [ -n "$only_level" ] && [ "$level" != "$only_level" ] && continue
      for mode in autopilot idle; do
        for seed in $(seq 1 "$seeds"); do echo "$role $level $mode $seed"; done
      done
    done
  done
} | xargs -P "$jobs" -n 4 bash -c 'play "$@"' _ > "$work/results"

sort -k1,1r -k2,2n "$work/results" | awk -v seeds="$seeds" '
  function median(list, n,   i, j, t, a) {
    if (n == 0) return "-"
    split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    k = $1 " " $2
    if (!(k in seen)) { seen[k] = 1; order[++rows] = k }
    if ($3 == "autopilot") {
      runs[k]++; wins[k] += $5; coins[k] += $7
      if ($6 >= 0) { times[k] = times[k] " " $6; timed[k]++ }
      if ($5 && $6 >= 0 && (!(k in fastest) || $6 < fastest[k])) fastest[k] = $6
      if ($8 != "-") clock[k] = $8
    } else {
      idleRuns[k]++; idleWins[k] += $5
    }
  }
  END {
    printf "| level | role | autopilot wins | median time to win or lose (s) | fastest win (s) | level time (s) | idle wins | coins per autopilot run |\n"
    printf "|---|---|---|---|---|---|---|---|\n"
    for (r = 1; r <= rows; r++) {
      k = order[r]; split(k, p, " ")
      printf "| %s | %s | %d %% | %s | %s | %s | %d %% | %d |\n", p[2], p[1],
        runs[k] ? 100 * wins[k] / runs[k] : 0, median(times[k], timed[k]),
        (k in fastest) ? fastest[k] : "-", (k in clock) ? clock[k] : "-",
        idleRuns[k] ? 100 * idleWins[k] / idleRuns[k] : 0, runs[k] ? coins[k] / runs[k] : 0
    }
    printf "\n%d seeds per level, role and player.\n", seeds
  }'
