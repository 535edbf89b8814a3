#!/usr/bin/env bash
# package.sh [DIR]: installs what is missing, makes a Release build in DIR (default build-package) and the
# Debian package from it (dependencies computed by dpkg-shlibdeps); prints the package's path.
# Install it with: sudo apt-get install ./dayvane-companion_VERSION_ARCH.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-package}
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DDV_BUILD_TESTS=OFF -DDV_BUILD_BENCH=OFF
cd "$dir"
rm -f dayvane-companion_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$dir"/dayvane-companion_*.deb
