#!/bin/sh
# Installs this build folder into two throw-away prefixes, one of them through DESTDIR as a
# packager does, and checks that each install's launcher entry starts the program of that
# install and that the installed program runs.
# Usage: check_install.sh BUILD_DIR
set -eu
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM

fail() { echo "check_install: $*" >&2; exit 1; }
entry=share/applications/org.brimzel.Brimzel.desktop

# check ROOT PREFIX: the install under ROOT for PREFIX starts PREFIX's own program.
check() {
  root="$1"
  prefix="$2"
  [ -f "$root$prefix/$entry" ] || fail "no launcher entry in $root$prefix/share/applications"
  exec_line="$(grep '^Exec=' "$root$prefix/$entry")"
  [ "$exec_line" = "Exec=$prefix/games/brimzel" ] || fail "installed to $prefix, the entry says $exec_line"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root$prefix/$entry" || fail "the entry installed to $prefix does not validate"
  fi
  [ -f "$root$prefix/share/man/man6/brimzel.6.gz" ] || fail "no manual page in $root$prefix/share/man/man6"
  version="$("$root$prefix/games/brimzel" --version)" || fail "the program installed to $prefix does not run"
  echo "check_install: $prefix: $exec_line, $version"
}

cmake --install "$build" --prefix "$work/home/.local" >"$work/install1.log" 2>&1 ||
  { cat "$work/install1.log" >&2; fail "cmake --install --prefix failed"; }
check "" "$work/home/.local"

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/brimzel >"$work/install2.log" 2>&1 ||
  { cat "$work/install2.log" >&2; fail "cmake --install with DESTDIR failed"; }
check "$work/stage" /opt/brimzel
