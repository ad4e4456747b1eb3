#!/usr/bin/env bash
# Makes the Debian package of the build, checks its fields and contents, unpacks it into a
# bare folder and starts the game from there. Exits 77 (skipped) without the Debian tools.
#   package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool not found: no package is made"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail cpack; }
debs=("$tmp"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

[[ $(dpkg-deb -f "$deb" Package) == hexdrop ]] || fail "the package is not called hexdrop"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries the programs link, found by dpkg-shlibdeps with their versions, and those the
# game opens when it first needs them.
for lib in libc6 libsdl2-2.0-0 libsqlite3-0 libbox2d2 libpugixml1v5 libcurl4 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libcairo2; do
  [[ $depends =~ (^|, )$lib( |,|$) ]] || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/hexdrop ./usr/bin/hexdrop-sim ./usr/share/hexdrop/levels/gamedata.xml \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  ./usr/share/man/man6/hexdrop.6 "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png"; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
! grep -qvE '^\./(usr/)?$|^\./usr/(bin|share)/' <<<"$contents" || fail "the package installs outside /usr/bin and /usr/share"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
! readelf -S "$root/usr/bin/hexdrop" | grep -q '\.symtab' || fail "the packaged game is not stripped"
# Opened when first needed: linked, each would cost every start its loading before main().
linked=$(readelf -d "$root/usr/bin/hexdrop" | grep NEEDED)
for lib in libcurl libSDL2_ttf libSDL2_image libcairo; do
  ! grep -q "\[$lib[.-]" <<<"$linked" || fail "the game links $lib, which it opens when first needed"
done
cd "$tmp"
SDL_VIDEODRIVER=dummy "$root/usr/bin/hexdrop" --data-dir "$tmp/data" --mute --screenshot shot.png --frames 3 ||
  fail "the unpacked game did not run"
[[ -s shot.png ]] || fail "the unpacked game wrote no screenshot"
echo "made and checked $(basename "$deb"): Depends: $depends"
