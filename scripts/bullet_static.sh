#!/usr/bin/env bash
# Builds Bullet's static libraries from Debian's own source package, with
# fused multiply-adds turned off as in the game's own code:
#   scripts/bullet_static.sh arm64|x86_64
# - arm64: Debian's arm64 binary package fuses them, and its physics would
#   then round differently from the x86-64 build.
# - x86_64: the program links Bullet statically instead of loading Debian's
#   three shared Bullet libraries (and the shared C++ library they need),
#   which saves every run of it the loading and the symbol relocations.
# The libraries and headers go to build/deps/bullet-<arch> (the presets'
# BULLET_ROOT); the source is fetched with apt-get source into
# build/deps/src-<arch> and never kept in the repository.
# Does nothing once that build is there for the current package version.
# MECHAKART_JOBS caps the build jobs, as for ./mk.
set -euo pipefail
cd "$(dirname "$0")/.."

arch="${1:-}"
toolchain=()
case "$arch" in
  arm64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake") ;;
  x86_64) ;;
  *) echo "usage: scripts/bullet_static.sh arm64|x86_64" >&2; exit 2 ;;
esac

deps="$PWD/build/deps"
prefix="$deps/bullet-$arch"
version="$(dpkg-query -W -f='${Version}' libbullet-dev)"
stamp="$prefix/.built-from-$version"
[[ -f "$stamp" ]] && exit 0

echo "setup: building Bullet $version for $arch from its Debian source package"
src="$deps/src-$arch"
rm -rf "$src" "$prefix"
mkdir -p "$src"
(cd "$src" && apt-get source -qq "bullet=$version" >/dev/null 2>"$src/apt-source.log") || {
  cat "$src/apt-source.log" >&2
  echo "setup: apt-get source bullet failed" >&2
  exit 1
}
tree="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name 'bullet-*' | head -1)"
[[ -n "$tree" ]] || { echo "setup: no Bullet source tree in $src" >&2; exit 1; }

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Position-independent code, as the program is a position-independent executable.
cmake -S "$tree" -B "$src/build" -G Ninja "${toolchain[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-ffp-contract=off -DCMAKE_CXX_FLAGS=-ffp-contract=off \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${launcher[@]}" >"$src/configure.log" 2>&1 || { cat "$src/configure.log" >&2; exit 1; }
cmake --build "$src/build" -j "${MECHAKART_JOBS:-$(nproc 2>/dev/null || echo 2)}" >"$src/build.log" 2>&1 ||
  { tail -40 "$src/build.log" >&2; exit 1; }
cmake --install "$src/build" >/dev/null
touch "$stamp"
echo "setup: Bullet for $arch is in $prefix"
