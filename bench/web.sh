#!/usr/bin/env bash
# The page's figures (docs/web.md), measured, never asserted by a test:
#   - the sizes of the module and of the page, raw and gzipped (gzip -9, as
#     a static server compresses them), and what loads before the first frame;
#   - the time from the page's load to its first painted frame in Debian's
#     headless Chromium (the median of five loads, each with a fresh profile);
#   - the game's frame (the plug-in and the simulated game in the module)
#     and the paint (Canvas 2D) in ms, at the browser's 60 frames a second,
#     the game-options page open: mean and 95th percentile of 600 frames;
#   - the game's frame alone under node, without the browser.
#
#   bash bench/web.sh [PAGE_DIR]     (default build/web/page; scripts/web.sh --build-only first)
# It needs the browser test's packages (npm ci --prefix tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
page=${1:-build/web/page}
[ -f "$page/vexlor.wasm" ] || { echo "web: no $page/vexlor.wasm; build it first (scripts/web.sh --build-only)" >&2; exit 1; }
size() { printf '%8d raw %8d gzipped  %s\n' "$(cat "$@" | wc -c)" "$(cat "$@" | gzip -9 | wc -c)" "$label"; }
label="vexlor.wasm (the plug-in and the simulated game)" size "$page/vexlor.wasm"
label="vexlor.js (emscripten's loader)" size "$page/vexlor.js"
label="the page's own files (html, css, js)" size "$page"/index.html "$page"/*.css "$page"/vexlor-page.js "$page"/paint.js "$page"/keys.js
label="all the fonts" size "$page"/fonts/*.ttf "$page"/fonts/*.otf
label="what loads before the first frame (the page, the module, the menu's faces)" size \
  "$page"/index.html "$page"/*.css "$page"/*.js "$page/vexlor.wasm" \
  "$page"/fonts/LiberationSans-*.ttf "$page"/fonts/NimbusSansNarrow-*.otf "$page"/fonts/DejaVuSansCondensed-Bold.ttf
node bench/web/figures.mjs "$page"
