#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a player get from
# it: the files in their places, icons of the sizes their folders promise, a desktop entry and
# metainfo that the validators accept, man pages that know every option, and a game that runs
# from anywhere and plays the level file under its own prefix.
#   install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 src=$2 id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
icons=share/icons/hicolor
sizes=(16 24 32 48 64 128 256 512)

expected=(bin/hexdrop bin/hexdrop-sim bin/hexdrop-levels bin/hexdrop-levels-render share/hexdrop/levels/gamedata.xml
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/man/man6/hexdrop.6 share/man/man6/hexdrop-sim.6 share/man/man6/hexdrop-levels.6 share/doc/hexdrop/README.md
  "$icons/scalable/apps/$id.svg")
for s in "${sizes[@]}"; do expected+=("$icons/${s}x$s/apps/$id.png"); done
for f in "${expected[@]}"; do [[ -f $prefix/$f ]] || fail "not installed: $f"; done

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for s in "${sizes[@]}"; do
  got=$(png_size "$prefix/$icons/${s}x$s/apps/$id.png")
  [[ $got == "${s}x$s" ]] || fail "the ${s}x$s icon is $got"
done
svg=$prefix/$icons/scalable/apps/$id.svg
grep -q '<svg' "$svg" || fail "the scalable icon is no SVG"
! grep -q '<image' "$svg" || fail "the scalable icon holds a raster picture"

# Nothing of the build machine's source tree is needed, or even named, by the programs. A
# sanitizer build names its sources in its reports on purpose, so it is not held to that.
if ! grep -q '^HEXDROP_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  for p in hexdrop hexdrop-sim hexdrop-levels hexdrop-levels-render; do
    ! grep -qaF "$src" "$prefix/bin/$p" || fail "bin/$p names the source tree $src"
  done
fi

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
grep -qx "Exec=hexdrop" "$desktop" || fail "the desktop entry does not start hexdrop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the installed icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not found: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  echo "appstreamcli not found: the metainfo is not validated"
fi
version=$("$prefix/bin/hexdrop" --version | awk '{print $2}')
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
# Each screenshot is one of docs/screenshots, at the size the metainfo gives.
shots=$(grep -o '<image type="source" width="[0-9]*" height="[0-9]*">[^<]*' "$metainfo" |
  sed -E 's/.*width="([0-9]+)" height="([0-9]+)">.*\/([^/]+)$/\1x\2 \3/')
[[ -n $shots ]] || fail "the metainfo has no screenshots"
while read -r size name; do
  [[ -f $src/docs/screenshots/$name ]] || fail "screenshot $name is not in docs/screenshots"
  [[ $(png_size "$src/docs/screenshots/$name") == "$size" ]] || fail "screenshot $name is not $size"
done <<<"$shots"

# The man page spells each dash of an option as \-.
for option in $("$prefix/bin/hexdrop" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "${option//-/\\-}" "$prefix/share/man/man6/hexdrop.6" || fail "hexdrop.6 does not describe $option"
done
if command -v groff >/dev/null; then
  for page in hexdrop hexdrop-sim hexdrop-levels; do
    warnings=$(groff -man -ww -z "$prefix/share/man/man6/$page.6" 2>&1)
    [[ -z $warnings ]] || fail "$page.6: $warnings"
  done
fi

# The game runs from another working folder, and from its prefix moved elsewhere, and plays
# the level file it finds there: a damaged one stops it with that file's name.
mkdir "$tmp/elsewhere"
mv "$prefix" "$tmp/moved"
prefix=$tmp/moved
cd "$tmp/elsewhere"
run() { SDL_VIDEODRIVER=dummy "$prefix/bin/hexdrop" --data-dir "$tmp/data" --mute "$@"; }
run --level 1 --screenshot shot.png --frames 3 || fail "the installed game did not run"
[[ $(png_size shot.png) == 480x800 ]] || fail "the installed game's screenshot is $(png_size shot.png)"
levels=$prefix/share/hexdrop/levels/gamedata.xml
"$prefix/bin/hexdrop-levels" check "$levels" || fail "the installed level tool finds faults in the installed levels"
SDL_VIDEODRIVER=dummy "$prefix/bin/hexdrop-levels" render "$levels" 1 level.png || fail "the installed level tool draws no level"
[[ $(png_size level.png) == 480x800 ]] || fail "the installed level tool's picture is $(png_size level.png)"
echo '<bubbles><level' >"$levels"
set +e
message=$(run --screenshot broken.png 2>&1)
status=$?
set -e
[[ $status -eq 1 ]] || fail "a damaged installed level file gave exit $status"
[[ $message == *"$levels:1:"* ]] || fail "a damaged installed level file is not named: $message"
echo "installed and checked in $tmp"
