#!/usr/bin/env bash
# The layer rules of the code, checked over the #include lines of every source file of a tree:
#   - SDL's headers only in the SDL host (common/device/sdl_host.cpp), Emscripten's only in the
#     web host (common/device/web_host.cpp) and the browser programs (web/), Xlib's only in the
#     bench's X probe (bench/x_probe.cpp);
#   - nothing under common/ includes game/ or editor/;
#   - the engine includes neither the rules nor the scenes, the scenes do not include the rules;
#   - the editor and the game do not include each other.
# Usage: check_layers.sh ROOT       one line for every include that breaks a rule, and status 1
#        check_layers.sh --self-test   breaks each rule in a scratch tree and expects it caught
set -u

# Prints why PATH may not include INCLUDE and succeeds, or fails when it may.
broken_rule() {
  local path=$1 include=$2
  case $include in
    SDL.h | SDL_*.h | SDL2/*)
      [ "$path" = common/device/sdl_host.cpp ] || { echo "SDL is the SDL host's alone"; return 0; } ;;
    emscripten.h | emscripten/*)
      case $path in
        common/device/web_host.cpp | web/*) ;;
        *) echo "Emscripten is the web host's alone"; return 0 ;;
      esac ;;
    X11/*)
      [ "$path" = bench/x_probe.cpp ] || { echo "Xlib is the bench's X probe's alone"; return 0; } ;;
  esac
  case $path in
    common/*)
      case $include in game/* | editor/*) echo "common/ lies beneath both programs"; return 0 ;; esac ;;
    game/engine/*)
      case $include in
        game/rules/* | game/scenes/*) echo "the engine lies beneath the scenes and the rules"; return 0 ;;
      esac ;;
    game/scenes/*)
      case $include in game/rules/*) echo "the scenes lie beneath the rules"; return 0 ;; esac ;;
  esac
  case $path in
    game/*) case $include in editor/*) echo "the game does not use the editor"; return 0 ;; esac ;;
    editor/*) case $include in game/*) echo "the editor does not use the game"; return 0 ;; esac ;;
  esac
  return 1
}

# Checks every source file below ROOT; false when any include breaks a rule.
check_tree() {
  local root=$1 clean=0 file path include why
  while IFS= read -r -d '' file; do
    path=${file#"$root"/}
    while IFS= read -r include; do
      if why=$(broken_rule "$path" "$include"); then
        echo "$path includes $include: $why"
        clean=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file")
  done < <(find "$root" \( -path "$root/build*" -o -name .git -o -name node_modules \) -prune \
             -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
  return $clean
}

self_test() {
  local failures=0 breaks caught
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  mkdir -p "$tree"/{common/device,common/picture,game/engine,game/scenes,game/rules,editor,bench,web}
  # What the rules allow.
  printf '#include <SDL.h>\n#include "common/device/surface.h"\n' >"$tree/common/device/sdl_host.cpp"
  printf '#include <emscripten/html5.h>\n' >"$tree/common/device/web_host.cpp"
  printf '#include <emscripten.h>\n' >"$tree/web/game_main.cpp"
  printf '#include <X11/Xlib.h>\n#include "game/scenes/scenes.h"\n' >"$tree/bench/x_probe.cpp"
  printf '#include "game/scenes/scenes.h"\n#include "game/engine/models.h"\n' >"$tree/game/rules/a.cpp"
  printf '#include "game/engine/points.h"\n#include "common/picture/picture.h"\n' >"$tree/game/scenes/a.cpp"
  printf '#include "common/device/input.h"\n' >"$tree/editor/a.cpp"
  check_tree "$tree" >/dev/null || { echo "self-test: a tree that keeps the rules is refused"; failures=1; }
  # One break of each rule, each on a line of its own.
  printf '  #  include <SDL2/SDL_audio.h>\n' >"$tree/common/device/surface.cpp"
  printf '#include <SDL.h>\n' >"$tree/game/rules/b.cpp"
  printf '#include <emscripten/emscripten.h>\n' >"$tree/editor/b.cpp"
  printf '#include <X11/Xutil.h>\n' >"$tree/common/device/b.cpp"
  printf '#include "game/rules/panel.h"\n#include "editor/editor.h"\n' >"$tree/common/picture/b.h"
  printf '#include "game/scenes/scenes.h"\n#include "game/rules/cave.h"\n' >"$tree/game/engine/b.cpp"
  printf '#include "game/rules/game_state.h"\n' >"$tree/game/scenes/b.cpp"
  printf '#include "editor/editor.h"\n' >"$tree/game/rules/c.cpp"
  printf '#include "game/engine/points.h"\n' >"$tree/editor/c.cpp"
  breaks=11
  caught=$(check_tree "$tree" | wc -l)
  [ "$caught" -eq "$breaks" ] || { echo "self-test: $caught of $breaks breaks caught"; failures=1; }
  [ $failures -eq 0 ] && echo "self-test: every rule holds and every break is caught"
  return $failures
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:?usage: check_layers.sh ROOT | --self-test}" && echo "every include keeps the layers"
fi
