#!/usr/bin/env bash
# Packs the release for players: dist/VexlorV1-VERSION.zip, made from the
# install tree of the windows build (cmake --install build/windows), which
# holds VexlorV1.asi and INSTALL.txt. demo.sh runs this after the builds; on
# its own:
#
#   bash scripts/demo.d/package.sh [BUILD_DIR]   (BUILD_DIR: build/windows)
#
# It brings VexlorV1.asi up to date in BUILD_DIR first.
#
# The files get a fixed date and a fixed order, so the same build gives the
# same zip, whoever builds it and wherever.
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/demo.d/tools.bash
build=$(demo_build_dir windows "${1:-}")
demo_tool windows VexlorV1 "$build" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package: $build/CMakeCache.txt holds no project version" >&2; exit 1; }
command -v zip >/dev/null 2>&1 ||
  { echo "package: zip is not installed; run ./scripts/setup.sh demo (or: apt-get install zip)" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
files=(VexlorV1.asi INSTALL.txt)
for f in "${files[@]}"; do
  [ -f "$stage/$f" ] || { echo "package: the install tree of $build has no $f" >&2; exit 1; }
done
chmod 0644 "${files[@]/#/$stage/}"
touch -d '2000-01-01 00:00:00 UTC' "${files[@]/#/$stage/}"

zipfile=dist/VexlorV1-$version.zip
mkdir -p dist
rm -f "$zipfile"
(cd "$stage" && TZ=UTC zip -q -X -9 "$OLDPWD/$zipfile" "${files[@]}")
echo "Packed $zipfile ($(stat -c %s "$zipfile") bytes): VexlorV1.asi and INSTALL.txt of version $version."
