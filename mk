#!/usr/bin/env bash
# MechaKart's one entry point: set-up, build, play, test, benchmark, format.
#   ./mk play [mechakart arguments...]   build and run the game
#   ./mk test                            build and run every test
#   ./mk bench [--smoke]                 build and run the benchmarks
#   ./mk build                           build only
#   ./mk format [--check]                clang-format the sources
# Pick a preset with --preset NAME (dev, release, asan, clang) before the command, or
# MECHAKART_PRESET=NAME. Default: release.
set -euo pipefail
cd "$(dirname "$0")"

preset="${MECHAKART_PRESET:-release}"
while [[ $# -gt 0 && "$1" == --* ]]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --preset=*) preset="${1#--preset=}"; shift ;;
    --help|-h) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "mk: unknown option $1 (see ./mk --help)" >&2; exit 2 ;;
  esac
done
cmd="${1:-help}"
[[ $# -gt 0 ]] && shift

jobs="$(nproc 2>/dev/null || echo 2)"
# Let ccache share results between checkouts in different folders (CI clones).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

configure_and_build() {
  scripts/setup.sh
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" "$@"
}

case "$cmd" in
  help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' ;;
  build) configure_and_build "$@" ;;
  play)
    configure_and_build --target mechakart
    exec "build/$preset/app/mechakart" "$@" ;;
  test)
    configure_and_build
    ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure "$@" ;;
  bench)
    [[ "$preset" == asan ]] && { echo "mk: benchmarks need an optimised preset" >&2; exit 2; }
    configure_and_build --target bench
    smoke=0
    [[ "${1:-}" == --smoke ]] && smoke=1
    for prog in "build/$preset"/bench/*_bench; do
      [[ -x "$prog" ]] || continue
      echo "== $(basename "$prog")"
      if [[ $smoke == 1 ]]; then
        "$prog" --benchmark_min_time=0.001 >/dev/null
        echo "ok"
      else
        "$prog"
      fi
    done ;;
  format)
    files=$(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build/' || true)
    if [[ "${1:-}" == --check ]]; then
      # shellcheck disable=SC2086
      clang-format --dry-run --Werror $files
      echo "format: clean"
    else
      # shellcheck disable=SC2086
      clang-format -i $files
    fi ;;
  *) echo "mk: unknown command '$cmd' (see ./mk --help)" >&2; exit 2 ;;
esac
