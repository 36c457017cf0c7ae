#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, but only
# those that are missing. Needs root for apt-get; otherwise prints the command.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libfontconfig-dev fonts-liberation fonts-dejavu-core
  libfluidsynth-dev timgm6mb-soundfont
  libcrypt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Extra tools for CI: sanitizers come with gcc; the fuzzers need clang.
if [ "${KV_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The formatter the tree is formatted with (make format, CI's format check).
if [ "${KV_WITH_FORMAT:-0}" = 1 ]; then
  packages+=(clang-format-14)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
