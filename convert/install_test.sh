#!/usr/bin/env bash
# What `cmake --install` and the .deb put where a desktop expects it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8  # man and groff render the same on every machine
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
cd "$work/usr"
pages="share/man/man1/spritewerk.1.gz share/man/man1/spritewerk-convert.1.gz share/man/man1/spritewerk-replay.1.gz"
for file in bin/spritewerk bin/spritewerk-replay bin/spritewerk-convert \
            share/applications/spritewerk.desktop share/mime/packages/spritewerk.xml \
            share/doc/spritewerk/copyright share/doc/spritewerk/changelog.gz $pages; do
  [ -f "$file" ] || fail "$file not installed"
done
for program in spritewerk spritewerk-replay spritewerk-convert; do
  [ -x "bin/$program" ] || fail "bin/$program is not executable"
done

desktop-file-validate share/applications/spritewerk.desktop || fail "desktop entry"
grep -qx 'Exec=spritewerk %F' share/applications/spritewerk.desktop || fail "desktop entry runs something else"
grep -qx 'MimeType=image/x-spritewerk;image/x-spritewerk-old;image/png;image/bmp;' share/applications/spritewerk.desktop ||
  fail "desktop entry names no file types"
grep -q '^Categories=.*Graphics;' share/applications/spritewerk.desktop || fail "desktop entry not in Graphics"

# Every size scaled from the 48-pixel picture without smoothing: only the
# 48 pixels' colours (smoothing mixes new ones), all of them from 48 up.
icon48=share/icons/hicolor/48x48/apps/spritewerk.png
colours() { /usr/bin/convert "$1" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u; }
colours "$icon48" >"$work/colours48"
for size in 16 32 48 64 128; do
  icon=share/icons/hicolor/${size}x${size}/apps/spritewerk.png
  [ "$(/usr/bin/identify -format '%w %h %m' "$icon")" = "$size $size PNG" ] || fail "$icon is not a $size x $size PNG"
  colours "$icon" >"$work/colours"
  [ -z "$(comm -13 "$work/colours48" "$work/colours")" ] || fail "$icon was smoothed"
  [ "$size" -lt 48 ] || cmp -s "$work/colours48" "$work/colours" || fail "$icon lost colours"
done

# The file types by their first bytes and by the name, as a desktop finds them.
mkdir -p "$work/mime" "$work/files"
cp -r share/mime/packages "$work/mime/"
update-mime-database "$work/mime" >/dev/null
printf 'K&ELv3.0\x00\x01\x01\x00\x0f' >"$work/files/hero"
printf 'BRQ V2.0\r\n' >"$work/files/old"
printf 'not a picture' >"$work/files/walk.kel"
for case in "hero image/x-spritewerk" "old image/x-spritewerk-old" "walk.kel image/x-spritewerk"; do
  read -r name type <<<"$case"
  got=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work:/usr/share" xdg-mime query filetype "$work/files/$name")
  [ "$got" = "$type" ] || fail "xdg-mime: $name is $got, not $type"
done

release_date=$(sed -n 's/^set(SW_RELEASE_DATE \(.*\))$/\1/p' "$source/cmake/release_date.cmake")
[ -n "$release_date" ] || fail "no release date in cmake/release_date.cmake"
for page in $pages; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'EXIT STATUS' || fail "$page does not render"
  zcat "$page" | grep -q "^\.TH .* \"$release_date\" " || fail "$page is not dated $release_date"
done
MANWIDTH=80 man -l share/man/man1/spritewerk.1.gz | grep -q 'Colour selection' || fail "the editor's keys are missing"
MANWIDTH=80 man -l share/man/man1/spritewerk-replay.1.gz | grep -q 'expect textpx' || fail "the script language is missing"

# The package: its dependencies and its files.
cd "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libpng16-16 libgif7 libc6 libstdc++6; do
  [[ "$depends" == *"$package"* ]] || fail "the .deb does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "the .deb is not in graphics"
contents=$(dpkg-deb -c "$deb")
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *"<"*@*">" ]] || fail "the .deb's maintainer has no address"
for file in usr/bin/spritewerk-convert usr/share/applications/spritewerk.desktop usr/share/mime/packages/spritewerk.xml \
            usr/share/icons/hicolor/128x128/apps/spritewerk.png usr/share/man/man1/spritewerk-replay.1.gz; do
  [[ "$contents" == *"./$file"* ]] || fail "the .deb lacks $file"
done
echo "install and package: every check passed"
