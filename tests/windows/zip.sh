#!/usr/bin/env bash
# The zip a player unpacks: one folder holding the four programs, the game's pictures and
# fonts, the editor's font, the licence, the fonts' notices and the README, and programs that
# import nothing but Windows' own DLLs (no compiler's runtime DLL is needed beside them).
set -u
zip=$(ls "$WINDOWS_BUILD"/glimmerdeep-*-windows.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || { echo "FAIL: no zip in $WINDOWS_BUILD: run tools/windows" >&2; exit 1; }
folder=$(basename "$zip" .zip)
wrong=0
listed=$(unzip -Z1 "$zip" | sort)
expected=$(printf "$folder/%s\n" "" glimmerdeep.exe tessaloom.exe gra2png.exe png2gra.exe \
  move.gra shoot.gra arrow.gra refil.gra exit.gra pit.gra bat.gra vorgat.gra rowmant.jhf \
  gothiceng.jhf HERSHEY-FONTS-COPYRIGHT.txt LICENSE.txt README.txt fonts/ fonts/oem10.fon \
  fonts/MISC-FIXED-COPYRIGHT.txt | sort)
if [ "$listed" != "$expected" ]; then
  echo "FAIL: the zip holds what it should not, or lacks what it should:" >&2
  diff <(echo "$expected") <(echo "$listed") >&2
  wrong=1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
# The DLLs that every Windows has in its system folder.
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|imm32|version|winmm|msvcrt|setupapi)\.dll$'
for program in glimmerdeep tessaloom gra2png png2gra; do
  imports=$(x86_64-w64-mingw32-objdump -p "$unpacked/$folder/$program.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$imports" ] || { echo "FAIL: $program.exe names no DLL: no import table read" >&2; wrong=1; }
  foreign=$(echo "$imports" | tr 'A-Z' 'a-z' | grep -Ev "$system")
  if [ -n "$foreign" ]; then
    echo "FAIL: $program.exe imports DLLs that are not Windows' own: $foreign" >&2
    wrong=1
  fi
  # The two programs are window programs with their icon, the commands console programs.
  subsystem=$(x86_64-w64-mingw32-objdump -p "$unpacked/$folder/$program.exe" | sed -n 's/^Subsystem[[:space:]]*//p')
  case $program in
    glimmerdeep | tessaloom) want="00000002	(Windows GUI)" ;;
    *) want="00000003	(Windows CUI)" ;;
  esac
  [ "$subsystem" = "$want" ] || { echo "FAIL: $program.exe's subsystem is $subsystem" >&2; wrong=1; }
done
# Each image of a program's icon as its resources hold it: its side and what it is stored as,
# told from its first bytes (a bitmap header of 40 bytes, or a PNG's signature).
icon_images() {
  x86_64-w64-mingw32-windres -J coff -O rc -i "$1" | awk '
    / 3 \/\* RT_ICON \*\// { id = $1; getline; getline; sub(/L?,?$/, "", $1); kind[id] = $1 }
    /Element no/ {
      split($0, field, ",")
      octal = substr(field[1], index(field[1], "\\") + 1, 3)
      side = 64 * substr(octal, 1, 1) + 8 * substr(octal, 2, 1) + substr(octal, 3, 1)
      sides[++count] = side == 0 ? 256 : side
      images[count] = field[5] + 0
    }
    END {
      for (i = 1; i <= count; ++i) {
        k = kind[images[i]]
        printf "%d:%s ", sides[i], k == "0x28" ? "bitmap" : k == "0x474e5089" ? "png" : k
      }
    }'
}
# The small icons drawn for their size as bitmaps, the larger ones as PNGs.
want_icon="16:bitmap 24:bitmap 32:bitmap 48:bitmap 64:png 128:png 256:png "
for program in glimmerdeep tessaloom; do
  held=$(icon_images "$unpacked/$folder/$program.exe")
  [ "$held" = "$want_icon" ] ||
    { echo "FAIL: $program.exe's icon holds \"$held\", not \"$want_icon\"" >&2; wrong=1; }
done
for picture in "$DATA_DIR"/*.gra; do
  cmp -s "$picture" "$unpacked/$folder/$(basename "$picture")" ||
    { echo "FAIL: $(basename "$picture") differs from the desktop build's" >&2; wrong=1; }
done
[ "$wrong" -eq 0 ] || exit 1
echo "zip: ok"
