#!/bin/sh
# Builds the .deb from this build folder, checks its control fields and file list, unpacks it into
# a throw-away root and runs the unpacked game headless: it must find its own assets.
# Usage: check_package.sh BUILD_DIR INSTALL_PREFIX
set -eu
build="$1"
prefix="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM

fail() { echo "check_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/*.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = brimzel ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
field Version | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || fail "version '$(field Version)'"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
  field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in "$prefix/games/brimzel" \
         "$prefix/share/applications/org.brimzel.Brimzel.desktop" \
         "$prefix/share/metainfo/org.brimzel.Brimzel.metainfo.xml" \
         "$prefix/share/icons/hicolor/48x48/apps/org.brimzel.Brimzel.png" \
         "$prefix/share/icons/hicolor/128x128/apps/org.brimzel.Brimzel.png" \
         "$prefix/share/icons/hicolor/256x256/apps/org.brimzel.Brimzel.png" \
         "$prefix/share/icons/hicolor/scalable/apps/org.brimzel.Brimzel.svg" \
         "$prefix/share/brimzel/sound/touch.mp3" \
         "$prefix/share/brimzel/fonts/DejaVu-LICENSE.txt" \
         "$prefix/share/man/man6/brimzel.6.gz" \
         "$prefix/share/doc/brimzel/copyright" \
         "$prefix/share/doc/brimzel/changelog.gz" \
         "$prefix/games/brimzel-server" \
         "$prefix/lib/systemd/system/brimzel-server.service"; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
if grep -q "^$prefix/share/brimzel/.*\.stamp$" "$work/files"; then fail "build stamps in the package"; fi

# What Debian's own checks look for: description lines under 80 characters, a machine-readable
# copyright file that carries the fonts' licence, a changelog whose latest entry is this
# version, and a manual page with every option the program takes.
if field Description | awk 'length > 80 { found = 1 } END { exit !found }'; then
  fail "a description line is longer than 80 characters: $(field Description)"
fi

dpkg-deb -x "$deb" "$work/root"
doc="$work/root$prefix/share/doc/brimzel"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: bitstream-vera' "$doc/copyright" || fail "the copyright file lacks the DejaVu fonts' licence"
latest="$(gzip -dc "$doc/changelog.gz" | head -n 1)"
[ "$latest" = "brimzel ($(field Version)) unstable; urgency=medium" ] ||
  fail "the changelog's latest entry is '$latest', the package $(field Version)"
gzip -dc "$work/root$prefix/share/man/man6/brimzel.6.gz" >"$work/brimzel.6"
"$work/root$prefix/games/brimzel" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort -u >"$work/options"
[ -s "$work/options" ] || fail "--help lists no option"
while read -r option; do
  grep -qF "\\fB$(echo "$option" | sed 's/-/\\-/g')\\fR" "$work/brimzel.6" || fail "the manual page lacks $option"
done <"$work/options"
grep -q "^Exec=$prefix/games/brimzel" "$work/root$prefix/share/applications/org.brimzel.Brimzel.desktop" ||
  fail "the desktop entry does not start $prefix/games/brimzel"
version="$("$work/root$prefix/games/brimzel" --version)"
[ "$version" = "brimzel $(field Version)" ] || fail "--version says '$version', the package $(field Version)"
# Run the unpacked copy from somewhere else, with no --assets: it finds share/brimzel itself.
(cd "$work" && "$work/root$prefix/games/brimzel" --headless --frames 90 --data-dir "$work/data" \
   --log "$work/run.log" >/dev/null 2>&1) || fail "the unpacked game exited with $?"
grep -qx "assets: $work/root$prefix/share/brimzel" "$work/run.log" ||
  fail "the unpacked game did not take its own assets: $(grep '^assets:' "$work/run.log")"
if grep -q "missing asset" "$work/run.log"; then grep "missing asset" "$work/run.log" >&2; fail "assets not found"; fi
grep -q "audio play \"sound/splash.mp3\"" "$work/run.log" || fail "no start-up sound: $(cat "$work/run.log")"
# The relay server beside it: its options, and the unit that starts it from where it is installed.
"$work/root$prefix/games/brimzel-server" --help | grep -q -- "--max-rooms" || fail "brimzel-server --help lists no --max-rooms"
grep -q "^ExecStart=$prefix/games/brimzel-server$" "$work/root$prefix/lib/systemd/system/brimzel-server.service" ||
  fail "the systemd unit does not start $prefix/games/brimzel-server"
echo "check_package: ok ($(basename "$deb"), $(wc -l <"$work/files") entries)"
