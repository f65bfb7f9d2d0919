#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Fast path: one dpkg-query call, no network, when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config clang-format
  libbullet-dev nettle-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # clang is the second compiler (the clang preset) and builds the fuzz targets.
  clang-14 libclang-rt-14-dev
  # The window: SDL2 with its font, mixer and image parts, OpenGL ES, the font;
  # Xvfb and Mesa's software renderer run the window tests without a GPU.
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libgles-dev libegl-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
)

missing=()
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)"
for p in "${packages[@]}"; do
  if ! grep -q "^$p install ok installed$" <<<"$installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [[ "$(id -u)" != 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
