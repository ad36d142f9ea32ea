#!/usr/bin/env bash
# workflows_test.sh SOURCE_DIR
# Every workflow in .github/workflows passes the workflow-schema checker;
# the checker refuses each broken workflow in refused/ (so a checker that
# passes anything fails here); the workflows, parsed (commands.mjs), run the
# README's two commands in a fresh Debian 12 container on every push and
# pull request, which the parse finds in every-push/ and in none of
# not-every-push/; and the release workflow releases the player zip on a
# version tag.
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

# Both commands on every push and pull request, read from the workflows'
# YAML; and the parse's own cases.
if ! out=$(node "$here/commands.mjs" "$source" "${workflows[@]}" 2>&1); then
  fail "the workflows in .github/workflows: $out"
fi
for good in "$here"/every-push/*.yml; do
  out=$(node "$here/commands.mjs" "$source" "$good" 2>&1) || fail "${good#"$here"/} is not taken for both commands: $out"
done
for bad in "$here"/not-every-push/*.yml; do
  if out=$(node "$here/commands.mjs" "$source" "$bad" 2>&1); then
    fail "${bad#"$here"/} is taken for both commands on every push: $(head -n 1 "$bad")"
  elif ! grep -qF "no job runs ./scripts/demo.sh" <<<"$out"; then
    fail "${bad#"$here"/}: $out"
  fi
done

# What players and the README are promised of the release workflow.
release=$source/.github/workflows/release.yml
if [ -f "$release" ]; then
  grep -qE "^ +contents: write\$" "$release" || fail "release.yml may not write the release"
  grep -qF "refs/tags/v" "$release" || fail "release.yml does not release on a version tag"
  grep -qF 'dist/VexlorV1-${GITHUB_REF_NAME#v}.zip' "$release" || fail "release.yml does not attach the tag's player zip"
else
  fail "there is no .github/workflows/release.yml"
fi

[ "$failed" = 0 ] && echo "workflows: ${#workflows[@]} pass the checker, which refuses every broken one"
exit "$failed"
