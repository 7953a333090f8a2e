#!/usr/bin/env bash
# The layer rules of the code, checked over the #include lines of every source file of a tree:
#   - SDL's headers only in the SDL host (common/host/sdl/), Emscripten's only in the web host
#     (common/host/web_host.cpp) and the browser programs (web/), Xlib's only in the bench's X
#     probe (bench/x_probe.cpp), Windows' only in the Windows sides of the services
#     (*_windows.cpp, *_windows.h);
#   - nothing under common/ includes game/ or editor/;
#   - beneath everything the file helpers (common/files/), which include no other part of
#     common/; above them the drawing library (common/draw/), which includes no host and no
#     device service; above it the hosts (common/host/), which include neither the device
#     services nor the pictures; above them the device services (common/device/), which know a
#     host by its interface (common/host/host.h and keys.h) alone;
#   - a host itself (any common/host/ file but host.h and keys.h) is chosen only by a program's
#     entry (game/rules/main.cpp, editor/main.cpp, web/), a bench or a test;
#   - the engine includes neither the rules nor the scenes, the scenes do not include the rules;
#   - the editor and the game do not include each other.
# A test, a bench and their fixtures (*_test.cpp, *_bench.cpp, *_fixture.h, *_test_support.h,
# tests/, bench/) may reach below the layer they test, as they install a host to run it.
# Usage: check_layers.sh ROOT       one line for every include that breaks a rule, and status 1
#        check_layers.sh --self-test   breaks each rule in a scratch tree and expects it caught
set -u

# Whether PATH is a test's, a bench's or one of their fixtures.
is_test_or_bench() {
  case $1 in
    tests/* | bench/* | *_test.cpp | *_bench.cpp | *_fixture.h | *_test_support.h) return 0 ;;
  esac
  return 1
}

# Prints why PATH may not include INCLUDE and succeeds, or fails when it may.
broken_rule() {
  local path=$1 include=$2
  case $include in
    SDL.h | SDL_*.h | SDL2/*)
      case $path in
        common/host/sdl/*) ;;
        *) echo "SDL is the SDL host's alone"; return 0 ;;
      esac ;;
    emscripten.h | emscripten/*)
      case $path in
        common/host/web_host.cpp | web/*) ;;
        *) echo "Emscripten is the web host's alone"; return 0 ;;
      esac ;;
    X11/*)
      [ "$path" = bench/x_probe.cpp ] || { echo "Xlib is the bench's X probe's alone"; return 0; } ;;
    windows.h | io.h | shellapi.h | shlobj.h)
      case $path in
        *_windows.cpp | *_windows.h) ;;
        *) echo "Windows' headers are the Windows sides' alone (*_windows.cpp)"; return 0 ;;
      esac ;;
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
  is_test_or_bench "$path" && return 1
  case $path in
    common/files/*)
      case $include in
        common/files/*) ;;
        common/*) echo "the file helpers lie beneath the rest of common/"; return 0 ;;
      esac ;;
    common/draw/*)
      case $include in
        common/draw/* | common/files/*) ;;
        common/*) echo "the drawing library uses nothing of common/ but the file helpers"; return 0 ;;
      esac ;;
    common/host/*)
      case $include in
        common/device/* | common/picture/* | common/cli/*)
          echo "a host lies beneath the device services"; return 0 ;;
      esac ;;
    common/device/*)
      case $include in
        common/host/host.h | common/host/keys.h) ;;
        common/host/*) echo "the device services know a host by its interface alone"; return 0 ;;
      esac ;;
  esac
  case $include in
    common/host/host.h | common/host/keys.h) ;;
    common/host/*)
      case $path in
        common/host/* | game/rules/main.cpp | editor/main.cpp | web/*) ;;
        *) echo "only a program's entry, a bench or a test chooses a host"; return 0 ;;
      esac ;;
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
  mkdir -p "$tree"/{common/files,common/draw,common/device,common/host/sdl,common/picture} \
    "$tree"/{game/engine,game/scenes,game/rules,editor,bench,web,tests/fuzz}
  # What the rules allow.
  printf '#include <SDL.h>\n#include "common/host/host.h"\n' >"$tree/common/host/sdl/sdl_window.cpp"
  printf '#include <SDL_syswm.h>\n#include "common/draw/surface.h"\n' >"$tree/common/host/sdl/a.cpp"
  printf '#include <emscripten/html5.h>\n' >"$tree/common/host/web_host.cpp"
  printf '#include <emscripten.h>\n#include "common/host/web_host.h"\n' >"$tree/web/game_main.cpp"
  printf '#include <X11/Xlib.h>\n#include "game/scenes/scenes.h"\n' >"$tree/bench/x_probe.cpp"
  printf '#include "common/files/regular_file.h"\n' >"$tree/common/draw/a.cpp"
  printf '#include "common/host/host.h"\n#include "common/draw/surface.h"\n' >"$tree/common/device/a.cpp"
  printf '#include "common/host/memory_host.h"\n#include "common/device/input.h"\n' \
    >"$tree/common/draw/a_test.cpp"
  printf '#include "common/host/sdl/sdl_host.h"\n' >"$tree/game/rules/main.cpp"
  printf '#include "common/host/memory_host.h"\n' >"$tree/game/rules/rules_test_support.h"
  printf '#include "common/host/memory_host.h"\n' >"$tree/tests/fuzz/a_fuzz.cpp"
  printf '#include <windows.h>\n#include <io.h>\n' >"$tree/common/files/a_windows.cpp"
  printf '#include "game/scenes/scenes.h"\n#include "game/engine/models.h"\n' >"$tree/game/rules/a.cpp"
  printf '#include "game/engine/points.h"\n#include "common/picture/picture.h"\n' >"$tree/game/scenes/a.cpp"
  printf '#include "common/device/input.h"\n#include "common/host/host.h"\n' >"$tree/editor/a.cpp"
  printf '#include "common/host/keys.h"\n' >"$tree/editor/keys.cpp"
  printf '#include "common/host/keys.h"\n' >"$tree/common/device/keys.cpp"
  check_tree "$tree" >/dev/null || { echo "self-test: a tree that keeps the rules is refused"; failures=1; }
  # One break of each rule, each on a line of its own.
  printf '  #  include <SDL2/SDL_audio.h>\n' >"$tree/common/draw/surface.cpp"
  printf '#include <SDL.h>\n' >"$tree/game/rules/b.cpp"
  printf '#include <SDL.h>\n' >"$tree/common/host/web_host.h"
  printf '#include <emscripten/emscripten.h>\n' >"$tree/editor/b.cpp"
  printf '#include <emscripten.h>\n' >"$tree/common/host/sdl/b.cpp"
  printf '#include <X11/Xutil.h>\n' >"$tree/common/device/b.cpp"
  printf '#include "game/rules/panel.h"\n#include "editor/editor.h"\n' >"$tree/common/picture/b.h"
  printf '#include "common/draw/surface.h"\n' >"$tree/common/files/b.cpp"
  printf '#include "common/host/host.h"\n#include "common/device/input.h"\n' >"$tree/common/draw/b.cpp"
  printf '#include "common/device/display.h"\n' >"$tree/common/host/b.cpp"
  printf '#include "common/host/sdl/sdl_host.h"\n' >"$tree/common/device/c.cpp"
  printf '#include "common/host/memory_host.h"\n' >"$tree/editor/document.cpp"
  printf '#include "game/scenes/scenes.h"\n#include "game/rules/cave.h"\n' >"$tree/game/engine/b.cpp"
  printf '#include "game/rules/game_state.h"\n' >"$tree/game/scenes/b.cpp"
  printf '#include "editor/editor.h"\n' >"$tree/game/rules/c.cpp"
  printf '#include "game/engine/points.h"\n' >"$tree/editor/c.cpp"
  printf '#include <windows.h>\n' >"$tree/common/files/b.h"
  breaks=20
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
