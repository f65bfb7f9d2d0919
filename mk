#!/usr/bin/env bash
# MechaKart's one entry point: set-up, build, play, test, benchmark, format.
#   ./mk play [mechakart arguments...]   build and run the game
#   ./mk test                            build and run every test
#   ./mk bench [--smoke]                 build and run the benchmarks
#   ./mk build                           build only
#   ./mk format [--check]                clang-format the sources
#   ./mk fuzz --list                     name the fuzz targets
#   ./mk fuzz TARGET|--all [--minutes N | --seconds N] [-- libFuzzer options]
#                                        build (preset fuzz, clang) and run fuzz targets
# Pick a preset with --preset NAME (dev, release, asan, clang, arm64) before the command, or
# MECHAKART_PRESET=NAME. Default: release. MECHAKART_JOBS=N caps the build and test jobs
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

preset="${MECHAKART_PRESET:-release}"
while [[ $# -gt 0 && "$1" == --* ]]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --preset=*) preset="${1#--preset=}"; shift ;;
    --help|-h) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "mk: unknown option $1 (see ./mk --help)" >&2; exit 2 ;;
  esac
done
cmd="${1:-help}"
[[ $# -gt 0 ]] && shift

jobs="${MECHAKART_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Let ccache share results between checkouts in different folders (CI clones).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

configure_and_build() {
  scripts/setup.sh "$preset"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" "$@"
}

# The fuzz targets: tests/fuzz/<name>_fuzz.cpp builds fuzz_<name>.
fuzz_targets() {
  for source in tests/fuzz/*_fuzz.cpp; do
    source="${source##*/}"
    echo "${source%_fuzz.cpp}"
  done
}

# The input sizes per target: the table texts and the road cell get room for
# size faults (inputs well past 100 KB, tried at full length from the start);
# the other texts are small by nature.
fuzz_size_options() {
  case "$1" in
    table_text|design_tables|road_content) echo "-max_len=400000 -len_control=0" ;;
    *) echo "-max_len=65536" ;;
  esac
}

# ./mk fuzz: runs each named target for the given time with its seed corpus
# (tests/fuzz/corpus/<name>, read only) and a growing corpus of its own in
# build/fuzz/corpus/<name>. A crash, leak, timeout or failed check stops the
# run and leaves the input in build/fuzz/artifacts/<name>/.
run_fuzz() {
  local targets=() seconds=60 extra=()
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --list) fuzz_targets; return 0 ;;
      --all) mapfile -t targets < <(fuzz_targets); shift ;;
      --minutes) seconds=$(( $2 * 60 )); shift 2 ;;
      --seconds) seconds="$2"; shift 2 ;;
      --) shift; extra=("$@"); break ;;
      -*) echo "mk fuzz: unknown option $1 (see ./mk --help)" >&2; return 2 ;;
      *)
        if ! fuzz_targets | grep -qx -- "$1"; then
          echo "mk fuzz: no fuzz target '$1'; the targets are:" >&2
          fuzz_targets >&2
          return 2
        fi
        targets+=("$1"); shift ;;
    esac
  done
  [[ ${#targets[@]} -gt 0 ]] || { echo "mk fuzz: name a target or --all (see ./mk fuzz --list)" >&2; return 2; }
  [[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "mk fuzz: the time must be a whole number above 0" >&2; return 2; }

  preset=fuzz
  local programs=()
  for t in "${targets[@]}"; do programs+=("fuzz_$t"); done
  configure_and_build --target "${programs[@]}"

  for t in "${targets[@]}"; do
    local corpus="build/fuzz/corpus/$t" artifacts="build/fuzz/artifacts/$t"
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzz $t (${seconds} s)"
    # shellcheck disable=SC2046  # the size options are separate words
    "build/fuzz/tests/fuzz/fuzz_$t" "$corpus" "tests/fuzz/corpus/$t" \
      -max_total_time="$seconds" $(fuzz_size_options "$t") -timeout=30 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "${extra[@]}"
  done
}

case "$cmd" in
  help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' ;;
  build) configure_and_build "$@" ;;
  play)
    configure_and_build --target mechakart
    exec "build/$preset/app/mechakart" "$@" ;;
  test)
    configure_and_build
    # The window tests draw with Mesa's software renderer, the same on every
    # machine. Without a display each test process starts a virtual one of
    # its own (Xvfb), so that windows of tests run side by side never take
    # the keyboard focus from each other.
    export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
    ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure "$@" ;;
  bench)
    [[ "$preset" == asan ]] && { echo "mk: benchmarks need an optimised preset" >&2; exit 2; }
    configure_and_build --target bench
    # The window's benchmark draws on the display there is, or a virtual one.
    export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
    if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
      exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$0" --preset "$preset" bench "$@"
    fi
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
  fuzz) run_fuzz "$@" ;;
  *) echo "mk: unknown command '$cmd' (see ./mk --help)" >&2; exit 2 ;;
esac
