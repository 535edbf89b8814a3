#!/usr/bin/env bash
# layout.sh BUILD_DIR SOURCE_DIR VERSION: installs the build into a temporary prefix, checks the files an
# installation must hold (and the developer tools it must not), then starts the installed program on a
# fresh registry store: its first run finds the default settings in share/dayvane.
set -euo pipefail
build=$1
source=$2
version=$3
tmp=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "layout: $*" >&2
  exit 1
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

for f in bin/dayvane-companion bin/dvreg bin/dvagenda bin/dvnote; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
for f in bin/skinsheet bin/iconrender; do
  [ ! -e "$prefix/$f" ] || fail "$f is a developer tool and must not be installed"
done
for f in share/dayvane/notes.reg share/dayvane/ticker.reg share/applications/dayvane-companion.desktop \
  share/metainfo/dayvane-companion.metainfo.xml share/icons/hicolor/scalable/apps/dayvane-companion.svg; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
cmp -s "$source/data/notes.reg" "$prefix/share/dayvane/notes.reg" || fail "notes.reg differs from data/"
cmp -s "$source/src/app/resources/AAAppicon.svg" "$prefix/share/icons/hicolor/scalable/apps/dayvane-companion.svg" ||
  fail "the scalable icon is not the tray icon's picture"

# Each PNG is a PNG of its folder's size: width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/dayvane-companion.png
  [ -f "$png" ] || fail "the ${size}x${size} icon is missing"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png is no PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}, not ${size}x${size}"
done

desktop-file-validate "$prefix/share/applications/dayvane-companion.desktop"
appstream-util validate-relax --nonet "$prefix/share/metainfo/dayvane-companion.metainfo.xml" >/dev/null
[ "$("$prefix/bin/dayvane-companion" --version)" = "dayvane-companion $version" ] || fail "wrong --version"

# The first start imports share/dayvane/ticker.reg through the installed dvreg.
export DAYVANE_REGISTRY=$tmp/registry.reg XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data \
  XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
unset DAYVANE_PROGRAM_DIR
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
"$prefix/bin/dayvane-companion" >"$tmp/companion.log" 2>&1 &
pid=$!
font=""
for _ in $(seq 1 200); do
  font=$("$prefix/bin/dvreg" read 'Software\QUILLMARK\Dayvane\Ticker' FontName 2>/dev/null || true)
  [ -n "$font" ] && break
  sleep 0.1
done
expected=$(grep -a '"FontName"=' "$prefix/share/dayvane/ticker.reg" | sed 's/.*="\(.*\)".*/\1/')
"$prefix/bin/dayvane-companion" /uninstall || true
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null && fail "the installed program did not end on /uninstall"
pid=""
[ "$font" = "$expected" ] || { cat "$tmp/companion.log" >&2; fail "first run imported FontName \"$font\", not \"$expected\""; }
echo "layout: the installation holds every file and starts with its default settings"
