#!/usr/bin/env bash
# workflows_test.sh SOURCE_DIR
# Every workflow in .github/workflows passes the workflow-schema checker;
# the checker refuses each broken workflow in refused/ (so a checker that
# passes anything fails here); and the release workflow runs the README's
# two commands on Debian 12.
set -uo pipefail
source=$1
here=$(cd "$(dirname "$0")" && pwd)
checker=$source/tools/workflow-check/node_modules/.bin/action-validator
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

command -v node >/dev/null || { echo "FAIL: node is not installed; run scripts/setup.sh test" >&2; exit 1; }
[ -x "$checker" ] || { echo "FAIL: $checker is missing; run scripts/setup.sh test (it installs tools/workflow-check)" >&2; exit 1; }

shopt -s nullglob
workflows=("$source"/.github/workflows/*.yml "$source"/.github/workflows/*.yaml)
[ ${#workflows[@]} -gt 0 ] || fail "no workflow in $source/.github/workflows"
for workflow in "${workflows[@]}"; do
  if ! out=$("$checker" "$workflow" 2>&1); then
    fail "${workflow#"$source"/} does not pass the checker:"
    echo "$out" | sed 's/^/    /' >&2
  fi
done

for broken in "$here"/refused/*.yml; do
  "$checker" "$broken" >/dev/null 2>&1 && fail "the checker passes ${broken#"$here"/}: $(head -n 1 "$broken")"
done

# What players and the README are promised of the release workflow.
release=$source/.github/workflows/release.yml
if [ -f "$release" ]; then
  for command in ./scripts/test.sh ./scripts/demo.sh; do
    grep -qE "^ +run: docker run .* debian:12 $command\$" "$release" ||
      fail "release.yml does not run $command in a Debian 12 container"
  done
  grep -qE "^ +contents: write\$" "$release" || fail "release.yml may not write the release"
  grep -qF "refs/tags/v" "$release" || fail "release.yml does not release on a version tag"
  grep -qF 'dist/VexlorV1-${GITHUB_REF_NAME#v}.zip' "$release" || fail "release.yml does not attach the tag's player zip"
else
  fail "there is no .github/workflows/release.yml"
fi

[ "$failed" = 0 ] && echo "workflows: ${#workflows[@]} pass the checker, which refuses every broken one"
exit "$failed"
