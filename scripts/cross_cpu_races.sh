#!/usr/bin/env bash
# Races every shipped level and the endless mode with several seeds on two
# builds of mechakart, each from a fresh profile, and checks that each race's
# summary, its whole-state hash included, is the same byte for byte on both.
# The first build records each race (--record) and the second also replays
# the recordings of the first seed's races (--replay), which must give the
# same summary again.
#   scripts/cross_cpu_races.sh [FIRST [SECOND]]
# Default: the release build (x86-64) against the arm64 build, which runs
# under qemu-aarch64. Prints one line per race and "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."

first="${1:-build/release/app/mechakart}"
second="${2:-build/arm64/app/mechakart}"
seeds=(1 2 3)
run_program() {
  local program="$1"
  shift
  if [[ "$(head -c 20 "$program" | od -An -tx1 | tr -d ' \n')" == *b700 ]]; then
    qemu-aarch64 -L / "$program" "$@"
  else
    "$program" "$@"
  fi
}
export -f run_program

for program in "$first" "$second"; do
  [[ -x "$program" ]] || { echo "cross_cpu_races: no program $program (build it first)" >&2; exit 2; }
done

levels="$(grep -c '^[0-9]' assets/Data/GameLevelData.csv)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cases=()
for seed in "${seeds[@]}"; do
  for ((level = 1; level <= levels; ++level)); do cases+=("level-$level-seed-$seed"); done
  cases+=("endless-seed-$seed")
done

# One race: CASE PROGRAM SIDE, its summary into WORK/CASE.SIDE.json. The
# first side records it into WORK/CASE.replay; the replay side plays that.
race_one() {
  local name="$1" program="$2" side="$3" work="$4"
  local args=(race --json --no-save)
  if [[ "$side" == first ]]; then
    args+=(--record "$work/$name.replay")
  fi
  if [[ "$side" == replay ]]; then
    args+=(--replay "$work/$name.replay")
  elif [[ "$name" == endless-* ]]; then
    args+=(--endless --seed "${name##*-}")
  else
    local level="${name#level-}"
    args+=(--level "${level%%-*}" --seed "${name##*-}")
  fi
  mkdir -p "$work/$name.$side.save"
  run_program "$program" --data-dir assets --save-dir "$work/$name.$side.save" "${args[@]}" \
    >"$work/$name.$side.json" 2>"$work/$name.$side.err" || echo "exit status $?" >>"$work/$name.$side.err"
}
export -f race_one

jobs="${MECHAKART_JOBS:-$(nproc 2>/dev/null || echo 2)}"
for name in "${cases[@]}"; do
  echo "$name $first first $work"
  echo "$name $second second $work"
done | xargs -P "$jobs" -n 4 bash -c 'race_one "$@"' _
for name in "${cases[@]}"; do
  if [[ "$name" == *-seed-"${seeds[0]}" ]]; then echo "$name $second replay $work"; fi
done | xargs -P "$jobs" -n 4 bash -c 'race_one "$@"' _

passed=0
failed=0
for name in "${cases[@]}"; do
  a="$work/$name.first.json"
  b="$work/$name.second.json"
  hash="$(grep -o '"stateHash": "[0-9a-f]*"' "$a" | grep -o '[0-9a-f]\{16\}' || true)"
  replayed="$work/$name.replay.json"
  if [[ -s "$a" && -n "$hash" ]] && cmp -s "$a" "$b" && { [[ ! -e "$replayed" ]] || cmp -s "$a" "$replayed"; }; then
    echo "same   $name $hash$([[ -e "$replayed" ]] && echo ", replayed")"
    passed=$((passed + 1))
  else
    echo "DIFFER $name"
    cat "$work/$name".*.err >&2
    diff "$a" "$b" | head -20 >&2 || true
    [[ -e "$replayed" ]] && { diff "$a" "$replayed" | head -20 >&2 || true; }
    failed=$((failed + 1))
  fi
done
echo "races: $passed passed, $failed failed"
[[ $failed == 0 ]]
