#!/usr/bin/env bash
# Checks the layering of the sources and exits non-zero with one line per fault:
#   - arrows point down only: app -> game -> engine. Nothing in engine/ (or its
#     tests) includes game/ or app/, nothing in game/ (or its tests) includes app/;
#   - each library (engine/<dir>, game/<dir>, app) names in the DEPS of its
#     CMakeLists.txt exactly the project libraries whose headers it includes;
#   - those dependencies have no cycle;
#   - only engine/window includes SDL or OpenGL headers (tests and benchmarks
#     of the window may too, to drive it).
set -euo pipefail
cd "$(dirname "$0")/.."

lib_dirs=(engine/*/ game/*/ app/)
lib_dirs=("${lib_dirs[@]%/}")
cmake_files=()
for dir in "${lib_dirs[@]}"; do
  [[ -f "$dir/CMakeLists.txt" ]] && cmake_files+=("$dir/CMakeLists.txt")
done

edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT

# The include lines of the sources, as file:line:text.
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    engine game app tests/engine tests/game || true
}

status=0
includes | awk -v edges="$edges" '
  # The library a folder or an included path belongs to: engine/core -> engine_core,
  # game/data -> game_data, game/props -> game_race (one library with the cars),
  # app -> mechakart_cli; "" for anything else.
  function library_of(path,   parts, n) {
    n = split(path, parts, "/")
    if (parts[1] == "app" && n >= 2) return "mechakart_cli"
    if (parts[1] == "game" && parts[2] == "props" && n >= 3) return "game_race"
    if ((parts[1] == "engine" || parts[1] == "game") && n >= 3) return parts[1] "_" parts[2]
    return ""
  }
  function fault(message) { print "layers: " message > "/dev/stderr"; faults++ }

  # First the CMakeLists.txt files: the library each declares and its DEPS.
  FILENAME != "-" {
    if (match($0, /mk_library\([A-Za-z0-9_]+/)) {
      name = substr($0, RSTART + 11, RLENGTH - 11)
      known[name] = 1
      in_call = 1; in_deps = 0
    }
    if (in_call) {
      line = $0; sub(/#.*/, "", line)
      n = split(line, words, /[[:space:]()]+/)
      for (i = 1; i <= n; i++) {
        if (words[i] == "DEPS") { in_deps = 1; continue }
        if (words[i] == "SOURCES") { in_deps = 0; continue }
        if (in_deps && words[i] ~ /^(engine|game)_[a-z0-9_]+$|^mechakart_cli$/) {
          declared[name, words[i]] = FILENAME ":" FNR
          declared_list[name] = declared_list[name] " " words[i]
        }
      }
      if (line ~ /\)[[:space:]]*$/) in_call = 0
    }
    next
  }

  # Then the include lines.
  {
    first = index($0, ":"); file = substr($0, 1, first - 1)
    rest = substr($0, first + 1); second = index(rest, ":")
    where = file ":" substr(rest, 1, second - 1)
    text = substr(rest, second + 1)
    target = text; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    top = target; sub(/\/.*/, "", top)

    if (file ~ /^(tests\/)?engine\// && (top == "game" || top == "app"))
      fault(where ": engine code includes " target " (engine/ must not include game/ or app/)")
    if (file ~ /^(tests\/)?game\// && top == "app")
      fault(where ": game code includes " target " (game/ must not include app/)")

    if (file ~ /^tests\//) next
    from = library_of(file); to = library_of(target)
    if (from == "" || to == "" || from == to || !(to in known)) next
    used[from, to] = 1
    if (!((from, to) in declared) && !((from, to) in reported)) {
      reported[from, to] = 1
      fault(where ": includes " target " but " from " does not list " to " in its DEPS")
    }
  }

  END {
    for (name in known) {
      n = split(declared_list[name], deps, " ")
      for (i = 1; i <= n; i++) {
        print name, deps[i] > edges
        if (!((name, deps[i]) in used))
          fault(declared[name, deps[i]] ": " name " lists " deps[i] " in its DEPS but includes none of its headers")
      }
    }
    exit (faults > 0)
  }
' "${cmake_files[@]}" - || status=1

platform_includes="$(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|GLES[0-9]*/|EGL/|GL/)' engine game app |
  grep -v '^engine/window/' || true)"
if [[ -n "$platform_includes" ]]; then
  while IFS= read -r line; do
    echo "layers: ${line%%:*}:$(cut -d: -f2 <<<"$line"): includes SDL or GL outside engine/window" >&2
  done <<<"$platform_includes"
  status=1
fi

if ! cycle="$(tsort "$edges" 2>&1 >/dev/null)"; then
  echo "layers: the library dependencies have a cycle:" >&2
  grep -v 'input contains a loop' <<<"$cycle" | sed 's/^tsort: /  /' >&2 || true
  status=1
fi

if [[ $status == 0 ]]; then
  echo "layers: clean"
fi
exit $status
