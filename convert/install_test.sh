#!/usr/bin/env bash
# What `cmake --install` and the .deb put where a desktop expects it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8  # man and groff render the same on every machine
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
cd "$work/usr"
for file in bin/spritewerk bin/spritewerk-replay bin/spritewerk-convert \
            share/applications/spritewerk.desktop share/icons/hicolor/48x48/apps/spritewerk.png \
            share/man/man1/spritewerk.1 share/man/man1/spritewerk-convert.1; do
  [ -f "$file" ] || fail "$file not installed"
done
for program in spritewerk spritewerk-replay spritewerk-convert; do
  [ -x "bin/$program" ] || fail "bin/$program is not executable"
done

desktop-file-validate share/applications/spritewerk.desktop || fail "desktop entry"
grep -qx 'Exec=spritewerk' share/applications/spritewerk.desktop || fail "desktop entry runs something else"
grep -q '^Categories=.*Graphics;' share/applications/spritewerk.desktop || fail "desktop entry not in Graphics"

[ "$(/usr/bin/identify -format '%w %h %m' share/icons/hicolor/48x48/apps/spritewerk.png)" = "48 48 PNG" ] ||
  fail "the icon is not a 48 x 48 PNG"

for page in share/man/man1/spritewerk.1 share/man/man1/spritewerk-convert.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'EXIT STATUS' || fail "$page does not render"
done
MANWIDTH=80 man -l share/man/man1/spritewerk.1 | grep -q 'Colour selection' || fail "the editor's keys are missing"

# The package: its dependencies and its files.
cd "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libpng16-16 zlib1g libgif7 libc6 libstdc++6; do
  [[ "$depends" == *"$package"* ]] || fail "the .deb does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "the .deb is not in graphics"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/spritewerk-convert usr/share/applications/spritewerk.desktop \
            usr/share/icons/hicolor/48x48/apps/spritewerk.png usr/share/man/man1/spritewerk.1; do
  [[ "$contents" == *"./$file"* ]] || fail "the .deb lacks $file"
done
echo "install and package: every check passed"
