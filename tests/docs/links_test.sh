#!/usr/bin/env bash
# Checks that every relative link of the README and of docs/*.md ([text](path), ![alt](path))
# leads to a file or folder of the repository, so that moving a document cannot leave a
# pointer to nothing behind. Web addresses and links within a page (#...) are not followed.
#
# Usage: links_test.sh REPOSITORY_ROOT
set -euo pipefail

root=$(cd "$1" && pwd -P)
failures=0
checked=0
for page in "$root/README.md" "$root"/docs/*.md; do
    dir=$(dirname "$page")
    while IFS= read -r target; do
        target=${target%%#*}
        case $target in '' | *://* | mailto:*) continue ;; esac
        checked=$((checked + 1))
        resolved=$(realpath -m -- "$dir/$target")
        if [ ! -e "$resolved" ] || [[ $resolved != "$root"/* ]]; then
            echo "FAIL: ${page#"$root"/} links to $target, which is no file of the repository"
            failures=$((failures + 1))
        fi
    done < <(grep -oE '\]\([^) ]+\)' "$page" | sed -E 's/^\]\((.*)\)$/\1/')
done

[ "$checked" -gt 0 ] || { echo "FAIL: no links found"; exit 1; }
[ "$failures" -eq 0 ] && echo "All $checked relative links of README.md and docs/*.md resolve."
[ "$failures" -eq 0 ]
