#!/usr/bin/env bash
# The installed programs, as a user gets them. `cmake --install` into a temporary prefix holds
# exactly the files of installed_files.txt, every icon of its folder's size, and its menu
# entries name the programs by their paths in that prefix. A picture is opened with the editor
# as a file manager opens it, through the installed type of the pictures and the editor's menu
# entry, with none of the prefix on PATH. The prefix is then moved, and both programs are
# started from the moved tree in an unrelated empty folder under Xvfb: the game (with --data,
# and from the package without it) shows its title in the stroked fonts and reaches its panel
# with all eight pictures, the editor draws its texts in its own font; both windows are at
# least 640 x 480 and show the installed icons. Then the Debian package: built with CPack, its
# contents listed and checked against the same list (the game in /usr/games, the other
# programs in /usr/bin, the manual pages compressed, Debian's changelog, no licence file beside
# the copyright file), its menu entries naming /usr/games/glimmerdeep and /usr/bin/tessaloom,
# unpacked into a temporary folder (not installed) and the game started from there. lintian's
# every note, pedantic ones included, is the one of a first upload; the programs are as
# hardened as the build type makes them; the desktop entries and the AppStream files validate;
# a second build in another folder packs the same bytes.
. "$E2E_LIB"
start_x
scratch
here=$(dirname "$E2E_LIB")

# How many pixels of a colour a rectangle of the screen holds.
count() { # X Y W H COLOUR
  xwd -root -silent | convert xwd:- -crop "$3x$4+$1+$2" -depth 8 txt:- | grep -c "($5)" || true
}

# The window's hints: at least 640 x 480, its icon the 64-pixel icon PNG of the tree, and its
# class the one the desktop entry names, so that a desktop puts the window with its entry.
check_window() { # WHAT ICON.png ENTRY.desktop
  local wid hints icon png class
  wid=$(xdotool search --pid "$PID" | head -1)
  [ -n "$wid" ] || fail "$1: no window"
  class=$(xprop -id "$wid" WM_CLASS | sed 's/.*= "[^"]*", "\([^"]*\)"$/\1/')
  grep -qx "StartupWMClass=$class" "$3" || fail "$1: the window's class '$class' is not the one of $3"
  hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
  grep -q "program specified minimum size: 640 by 480" <<<"$hints" || fail "$1: $hints"
  icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/ //g')
  png=$(convert "$2" -depth 8 rgba:- | od -An -tu1 -v |
    awk '{for (i = 1; i <= NF; i++) v[n++] = $i}
         END {printf "64,64"; for (i = 0; i < n; i += 4)
                printf ",%.0f", v[i+3] * 16777216 + v[i] * 65536 + v[i+1] * 256 + v[i+2]}')
  [ "$icon" = "$png" ] || fail "$1: the window's icon is not $2"
}

# The game from a tree whose programs lie in BIN: the title's name in the stroked gothic font
# (light red, under the view; its first letters stand left of where the 8 x 8 font's
# stand-in would begin), then the panel with a picture of several colours in every cell.
play_game_from() { # BIN [OPTION]
  mkdir -p "$WORK/empty"
  launch_at "$WORK/empty" "$1/glimmerdeep" "${@:2}"
  local n=0
  for _ in $(seq 100); do
    n=$(count 100 420 120 60 $lightred)
    [ "$n" -gt 200 ] && break
    sleep 0.1
  done
  [ "$n" -gt 200 ] || { shot failed; fail "$1/glimmerdeep: no title in the stroked font ($n pixels)"; }
  check_window "$1/glimmerdeep" "$1/../share/icons/hicolor/64x64/apps/net.glimmerdeep.Glimmerdeep.png" \
    "$1/../share/applications/net.glimmerdeep.Glimmerdeep.desktop"
  key x
  wait_for 570 10 $red || { shot failed; fail "$1/glimmerdeep: no panel"; }
  sleep 0.3
  local cell colours
  for cell in "560 0 79" "560 80 79" "560 160 39" "600 160 39" "600 440 39" "1 420 58" \
    "60 420 59" "120 420 59"; do
    set -- $cell
    colours=$(xwd -root -silent | convert xwd:- -crop "$3x$3+$1+$2" -depth 8 -format %k info:-)
    [ "$colours" -gt 2 ] || { shot failed; fail "the picture at $1,$2 has $colours colours"; }
  done
  key q
  key n
  await_exit 20
  [ "$STATUS" = 0 ] || fail "the installed game: status $STATUS after Q and N"
}

# --- cmake --install
cmake --install "$BUILD_DIR" --prefix "$WORK/first" >/dev/null || fail "cmake --install failed"
(cd "$WORK/first" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$WORK/installed.txt"
LC_ALL=C sort "$here/installed_files.txt" >"$WORK/wanted.txt"
diff "$WORK/wanted.txt" "$WORK/installed.txt" >&2 || fail "the installed files differ from the list"
# Every icon is of its folder's size, and the scalable one, drawn at 64 pixels by the desktops'
# own drawer of such icons (librsvg), is the 64-pixel icon pixel for pixel.
for icon in "$WORK"/first/share/icons/hicolor/*x*/apps/*.png; do
  folder=${icon%/apps/*}
  [ "$(identify -format %wx%h "$icon")" = "${folder##*/}" ] || fail "$icon: $(identify -format %wx%h "$icon")"
done
for id in net.glimmerdeep.Glimmerdeep net.glimmerdeep.Tessaloom; do
  rsvg-convert -w 64 -h 64 "$WORK/first/share/icons/hicolor/scalable/apps/$id.svg" >"$WORK/$id.png" ||
    fail "$id.svg cannot be drawn"
  differ=$(compare -metric AE "$WORK/$id.png" "$WORK/first/share/icons/hicolor/64x64/apps/$id.png" null: 2>&1) ||
    true
  [ "$differ" = 0 ] || fail "the scalable icon $id.svg differs from the 64-pixel one in $differ pixels"
done

# --- a picture opened from a file manager. The desktop's databases, as installing the tree
# makes them: the types of the machine's own package and of the tree, the tree's menu
# entries. A project picture is of the type the editor's entry opens (another file named .gra
# is not), the editor opens it, and opening it starts the editor through its entry from an
# unrelated folder, with none of the tree on PATH: the picture is shown, and Save under its
# name writes it back.
desk=$WORK/desktop
mkdir -p "$desk/mime/packages" "$desk/applications" "$WORK/home" "$WORK/pictures" "$WORK/empty"
cp /usr/share/mime/packages/freedesktop.org.xml "$WORK"/first/share/mime/packages/*.xml "$desk/mime/packages/"
update-mime-database "$desk/mime" 2>/dev/null
cp "$WORK"/first/share/applications/*.desktop "$desk/applications/"
update-desktop-database "$desk/applications"
as_desktop() { XDG_DATA_HOME="$WORK/home" XDG_DATA_DIRS="$desk" "$@"; }
content_type() { as_desktop gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
entry=$WORK/first/share/applications/net.glimmerdeep.Tessaloom.desktop
picture_type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$entry")
[ -n "$picture_type" ] || fail "the editor's entry opens no type"
grep -qx "Exec=$WORK/first/bin/tessaloom %f" "$entry" ||
  fail "the editor's entry does not take a file by its installed path: $(grep ^Exec= "$entry")"
grep -qx "Exec=$WORK/first/bin/glimmerdeep --data" "$WORK/first/share/applications/net.glimmerdeep.Glimmerdeep.desktop" ||
  fail "the game's entry: $(grep ^Exec= "$WORK/first/share/applications/net.glimmerdeep.Glimmerdeep.desktop")"
cp "$WORK/first/share/glimmerdeep/vorgat.gra" "$WORK/pictures/"
echo "not a picture" >"$WORK/pictures/other.gra"
[ "$(content_type "$WORK/pictures/vorgat.gra")" = "$picture_type" ] ||
  fail "vorgat.gra is of the type $(content_type "$WORK/pictures/vorgat.gra"), not $picture_type"
[ "$(content_type "$WORK/pictures/other.gra")" != "$picture_type" ] || fail "any .gra file is taken for a picture"
as_desktop gio mime "$picture_type" | grep -q "^Default application .*: net.glimmerdeep.Tessaloom.desktop$" ||
  fail "the editor is not the application for $picture_type"

printf '4\r\n2\r\n1\r\n\5\5' >"$WORK/pictures/pic.gra"  # 2 x 1, red
(cd "$WORK/empty" && as_desktop gio open "$WORK/pictures/pic.gra") || fail "gio open failed"
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name '^tessaloom' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "opening pic.gra shows no editor"
PID=$(xdotool getwindowpid "$wid")
sleep 0.5
[ "$(pixel 200 2)" = $red ] || { shot failed; fail "the opened picture is not shown"; }
[ "$(xdotool getwindowname "$wid")" = "tessaloom - pic.gra" ] || fail "the title: $(xdotool getwindowname "$wid")"
click 468 354  # the white swatch
click 204 2    # cell (1, 0)
click 168 133  # Save
sleep 0.3
click 258 238  # the name field
type pic.gra
key Return
click 258 259  # OK
sleep 0.5
[ "$(od -An -c "$WORK/pictures/pic.gra" | tr -s ' ')" = " 4 \r \n 2 \r \n 1 \r \n 005 020" ] ||
  fail "Save did not write the picture back: $(od -An -c "$WORK/pictures/pic.gra")"
[ ! -e "$WORK/empty/pic.gra" ] || fail "Save wrote into the folder the editor was started in"
click 161 97  # the close box
for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$PID" 2>/dev/null || fail "the opened editor does not end at its close box"
PID=
echo "a picture opened from the desktop: ok"

# --- the tree moved
mv "$WORK/first" "$WORK/moved"
play_game_from "$WORK/moved/bin" --data
echo "the installed game, moved: ok"

launch_at "$WORK/empty" "$WORK/moved/bin/tessaloom"
type "40,40"
key Return
sleep 0.5
[ "$(pixel 400 97)" = $blue ] || { shot failed; fail "the installed editor: no title bar"; }
check_window "the installed editor" "$WORK/moved/share/icons/hicolor/64x64/apps/net.glimmerdeep.Tessaloom.png" \
  "$WORK/moved/share/applications/net.glimmerdeep.Tessaloom.desktop"
n=$(count 258 92 80 10 $white)
[ "$n" -gt 20 ] || { shot failed; fail "the installed editor draws no title text ($n pixels)"; }
kill "$PID"
PID=
echo "the installed editor, moved: ok"

# --- the Debian package
# The package of a build: built with CPack, SOURCE_DATE_EPOCH unset, into OUT; prints its path.
package() { # BUILD OUT
  (unset SOURCE_DATE_EPOCH; cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2") >"$2.log" 2>&1 ||
    { cat "$2.log" >&2; fail "cpack failed"; }
  ls "$2"/*.deb
}
deb=$(package "$BUILD_DIR" "$WORK/package")
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort >"$WORK/packed.txt"
sed 's|^bin/glimmerdeep$|games/glimmerdeep|; s|^\(share/man/.*\)$|\1.gz|' "$here/installed_files.txt" |
  grep -Ev '^share/doc/glimmerdeep/(LICENSE|README.md)$' |
  { cat; echo share/doc/glimmerdeep/changelog.Debian.gz; echo share/lintian/overrides/glimmerdeep; } |
  LC_ALL=C sort >"$WORK/wanted-deb.txt"
diff "$WORK/wanted-deb.txt" "$WORK/packed.txt" >&2 || fail "the package's files differ from the list"
dpkg-deb -f "$deb" Section | grep -qx games || fail "the package is not in the games section"
dpkg-deb -f "$deb" Depends | grep -q libpng || fail "no libpng among the dependencies"
dpkg-deb -x "$deb" "$WORK/root"
for entry in "Glimmerdeep.desktop:Exec=/usr/games/glimmerdeep --data" "Tessaloom.desktop:Exec=/usr/bin/tessaloom %f"; do
  file=$WORK/root/usr/share/applications/net.glimmerdeep.${entry%%:*}
  grep -qx "${entry#*:}" "$file" || fail "$file: $(grep ^Exec= "$file"), not ${entry#*:}"
done

# lintian, every note shown: none but the one of a first upload, which closes no bug report.
# Fortified calls take optimisation: a Debug build's programs have none, and lintian says so;
# the sanitizer and fuzzer builds are not hardened at all.
lintian -EvIL +pedantic "$deb" >"$WORK/lintian.log" 2>/dev/null
explained=initial-upload-closes-no-bugs
[ "$FORTIFIED" = 1 ] || explained="$explained|hardening-no-fortify-functions"
[ "$HARDENED" = 1 ] || explained="$explained|hardening-.*"
! awk '/^[A-Z]: / {print $3}' "$WORK/lintian.log" | grep -Evx "$explained" >&2 ||
  { cat "$WORK/lintian.log" >&2; fail "lintian's notes are not only those of a first upload"; }
# In a hardened build the stack protector shows as its failure call.
if [ "$HARDENED" = 1 ]; then
  for program in "$WORK"/root/usr/games/* "$WORK"/root/usr/bin/*; do
    readelf --dyn-syms -W "$program" | grep -q ' __stack_chk_fail' || fail "$program has no stack protector"
  done
fi
desktop-file-validate "$WORK"/root/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$WORK"/root/usr/share/metainfo/*.xml >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate"; }
# Without --data, as typed in a shell in the home folder: the game plays with its own pictures.
play_game_from "$WORK/root/usr/games"
grep -qx "glimmerdeep: no pictures here; playing with the game's own in $WORK/root/usr/share/glimmerdeep" \
  "$WORK/program.log" || fail "the packaged game in an empty folder: $(grep ^glimmerdeep: "$WORK/program.log")"
echo "the Debian package: ok ($(grep -c . "$WORK/lintian.log") lintian note)"

# Reproducible: a clean build of the same source in another folder, made later, packs the
# same bytes (every time stamp is the last commit's, no build folder's path is kept).
if [ "$REPRODUCE" = 1 ]; then
  read -ra options <<<"$BUILD_OPTIONS"
  cmake -S "$SOURCE_DIR" -B "$WORK/rebuild" -DGLIMMER_TESTS=OFF "${options[@]}" >"$WORK/rebuild.log" 2>&1 &&
    cmake --build "$WORK/rebuild" -j "${GLIMMER_JOBS:-$(nproc)}" >>"$WORK/rebuild.log" 2>&1 ||
    { tail -20 "$WORK/rebuild.log" >&2; fail "the second build failed"; }
  again=$(package "$WORK/rebuild" "$WORK/package-again")
  first_sum=$(sha256sum <"$deb")
  [ "$first_sum" = "$(sha256sum <"$again")" ] ||
    { dpkg-deb -x "$again" "$WORK/root-again"; diff -r "$WORK/root" "$WORK/root-again" >&2
      diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") >&2; fail "two builds make different packages"; }
  echo "the Debian package, built again in another folder: the same, sha256 ${first_sum%% *}"
fi
