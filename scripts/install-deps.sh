#!/usr/bin/env bash
# Installs the Debian packages Lamplight builds and tests with. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config make
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libsqlite3-dev sqlite3
  nlohmann-json3-dev libglm-dev libtweeny-dev libspdlog-dev libfmt-dev
  libstb-dev fonts-dejavu-core libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri python3
  clang libclang-rt-14-dev
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
