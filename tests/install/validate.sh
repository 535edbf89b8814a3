#!/usr/bin/env bash
# validate.sh SOURCE_DIR VERSION: the launcher entry and the metainfo pass their validators, and the
# metainfo names a release of the project's version.
set -euo pipefail
data=$1/data
version=$2
desktop-file-validate "$data/dayvane-companion.desktop"
appstream-util validate-relax --nonet "$data/dayvane-companion.metainfo.xml"
if ! grep -q "<release version=\"$version\"" "$data/dayvane-companion.metainfo.xml"; then
  echo "validate: dayvane-companion.metainfo.xml has no <release> for version $version" >&2
  exit 1
fi
echo "validate: both files pass"
