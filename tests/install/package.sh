#!/usr/bin/env bash
# package.sh BUILD_DIR VERSION: makes the Debian package from the build and checks its name, version,
# computed dependencies and contents (it is not installed).
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

# gzip instead of xz: the same package, made quicker for the test.
cpack --config "$build/CPackConfig.cmake" -B "$tmp" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/dayvane-companion_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { ls "$tmp" >&2; fail "no dayvane-companion_${version}_*.deb"; }

[ "$(dpkg-deb -f "$deb" Package)" = "dayvane-companion" ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line, without version constraints.
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libpugixml1v5; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$tmp/contents"
for f in /usr/bin/dayvane-companion /usr/bin/dvreg /usr/bin/dvagenda /usr/bin/dvnote \
  /usr/share/dayvane/notes.reg /usr/share/dayvane/ticker.reg /usr/share/applications/dayvane-companion.desktop \
  /usr/share/metainfo/dayvane-companion.metainfo.xml /usr/share/icons/hicolor/scalable/apps/dayvane-companion.svg; do
  grep -qx "$f" "$tmp/contents" || fail "$f is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/dayvane-companion.png" "$tmp/contents" ||
    fail "the ${size}x${size} icon is not in the package"
done
if grep -E '/(skinsheet|iconrender)$|/bin/.*Test|/bin/bench_' "$tmp/contents"; then
  fail "developer programs are in the package"
fi
echo "package: $(basename "$deb") holds every file and depends on its libraries"
