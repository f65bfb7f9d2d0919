#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Fast path: one dpkg-query call, no network, when everything is present.
#   scripts/setup.sh [PRESET]
# The release and clang presets link Bullet built from Debian's source package
# (scripts/bullet_static.sh x86_64); the arm64 preset also needs the arm64
# architecture, the cross compiler, qemu-user, the arm64 library packages and
# Bullet built for arm64 the same way (scripts/bullet_static.sh arm64).
set -euo pipefail
preset="${1:-release}"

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
# The presets that build Bullet from its source package (see the end).
bullet_arch=""
case "$preset" in
  release|clang) bullet_arch=x86_64 ;;
  arm64) bullet_arch=arm64 ;;
esac
if [[ -n "$bullet_arch" ]]; then
  # apt-get source unpacks Bullet's source package with dpkg-source.
  packages+=(dpkg-dev)
fi
if [[ "$preset" == arm64 ]]; then
  packages+=(
    g++-aarch64-linux-gnu qemu-user
    libfmt-dev:arm64 nettle-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  )
fi

sudo=""
if [[ "$(id -u)" != 0 ]]; then sudo="sudo"; fi
as_root() {
  if [[ -n "$sudo" ]] && ! command -v sudo >/dev/null; then
    echo "setup: run as root, or install sudo, to: $*" >&2
    exit 1
  fi
  $sudo "$@"
}

update=0
if [[ "$preset" == arm64 ]]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture"
    as_root dpkg --add-architecture arm64
    update=1
  fi
fi
if [[ -n "$bullet_arch" ]]; then
  # Bullet's source package, for the static build of it.
  sources=/etc/apt/sources.list.d/mechakart-deb-src.sources
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "setup: adding Debian's source packages to apt's sources ($sources)"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      as_root tee "$sources" >/dev/null
    update=1
  fi
fi

missing=()
installed="$(dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' \
  "${packages[@]}" 2>/dev/null || true)"
native="$(dpkg --print-architecture)"
for p in "${packages[@]}"; do
  names=("$p")
  [[ "$p" == *:* ]] || names=("$p:$native" "$p:all")
  found=0
  for name in "${names[@]}"; do
    grep -qFx "$name install ok installed" <<<"$installed" && found=1
  done
  [[ $found == 1 ]] || missing+=("$p")
done

if [[ ${#missing[@]} -gt 0 || $update == 1 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  echo "setup: done"
fi

if [[ -n "$bullet_arch" ]]; then
  "$(dirname "$0")/bullet_static.sh" "$bullet_arch"
fi
