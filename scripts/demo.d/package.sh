#!/usr/bin/env bash
# Packs the release for players: dist/VexlorV1.zip with VexlorV1.asi and
# the install text (docs/players-install.txt, as INSTALL.txt with Windows
# line ends). demo.sh runs this after it has put dist/VexlorV1.asi in place.
# The files get a fixed date, so the same build gives the same zip.
set -euo pipefail
cd "$(dirname "$0")/../.."

[ -f dist/VexlorV1.asi ] || { echo "package: dist/VexlorV1.asi is missing (demo.sh builds it)" >&2; exit 1; }
command -v zip >/dev/null 2>&1 || { echo "package: zip is not installed; run scripts/setup.sh" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp dist/VexlorV1.asi "$stage/VexlorV1.asi"
sed 's/\r*$/\r/' docs/players-install.txt >"$stage/INSTALL.txt"
touch -d '2000-01-01 00:00:00 UTC' "$stage/VexlorV1.asi" "$stage/INSTALL.txt"

rm -f dist/VexlorV1.zip
(cd "$stage" && TZ=UTC zip -q -X -9 "$OLDPWD/dist/VexlorV1.zip" VexlorV1.asi INSTALL.txt)
echo "Packed dist/VexlorV1.zip ($(stat -c %s dist/VexlorV1.zip) bytes): VexlorV1.asi and INSTALL.txt."
