#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config make
  libglm-dev libsqlite3-dev libbullet-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev librecast-dev
  # models: glTF binaries
  libtinygltf-dev
  # desktop build: window, GL loader, text, screenshots, sound, the font
  libsdl2-dev libepoxy-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  # tests in a real window: a virtual display, Mesa's software GL, and a
  # person's mouse and keyboard at the X server
  xvfb xauth libgl1-mesa-dri libgl1 libegl1 xdotool
  # the README's benchmark tables (scripts/bench_report.py) and their test
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
