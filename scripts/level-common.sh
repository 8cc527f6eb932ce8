# Shared by the scripts that play every level; sourced from the project's root.

# Sets `bin` to $LAMPLIGHT, else build/release's program, else build/debug's; ends the
# script with status 2, its message named after $1, when there is none.
find_lamplight() {
  bin="${LAMPLIGHT:-}"
  if [ -z "$bin" ]; then
    for candidate in build/release/src/app/lamplight build/debug/src/app/lamplight; do
      if [ -x "$candidate" ]; then bin="$candidate"; break; fi
    done
  fi
  if [ -z "$bin" ] || [ ! -x "$bin" ]; then
    echo "$1: no lamplight program; build first or set LAMPLIGHT" >&2
    exit 2
  fi
}

# Sets `hider_levels` and `seeker_levels` from the level catalog.
level_counts() {
  read -r hider_levels seeker_levels < <(python3 -c '
import json
c = json.load(open("assets/levels/catalog.json"))
print(len(c["hider"]), len(c["seeker"]))')
}

# Makes `work`, a folder removed when the script ends, and points `bin` and `assets` at
# copies in it, so a rebuild or a checkout while the script runs changes nothing.
copy_to_work() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp "$bin" "$work/lamplight"
  cp -r assets "$work/assets"
  bin="$work/lamplight"
  assets="$work/assets"
}
