#!/usr/bin/env bash
# Checks the manual pages: groff formats them without a warning, and the page of quillet-cli
# documents everything `quillet-cli --help` prints (each option and command as an entry of its
# own, each keyword, each exit status), so that the two cannot drift apart.
#
# Usage: man_test.sh QUILLET_CLI CLI_PAGE WINDOW_PAGE
set -euo pipefail

cli=$1
cli_page=$2
window_page=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for page in "$cli_page" "$window_page"; do
    warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff could not format $page"
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
done

# Plain text: no bold or underline, no hyphenation, lines long enough not to break an option.
text=$(groff -man -Tascii -P-bcou -rHY=0 -rLL=300n "$cli_page" 2>/dev/null)
help=$("$cli" --help)

# An entry: an indented line that begins with an option or command, maybe after another
# spelling ("-h, --help").
has_entry() {
    grep -qE -- "^ +([-a-z]+, )*$1([ ,=]|\$)" <<<"$text"
}

options=$( (grep -oE -- '(^|[^-a-zA-Z0-9])--?[a-z][-a-z]*' <<<"$help" | sed 's/^[^-]*//'
    grep -qE '^-- ' <<<"$help" && echo --) | sort -u)
[ -n "$options" ] || fail "no options found in --help"
for option in $options; do
    has_entry "$option" || fail "the page has no entry for $option"
done

commands=$(sed -nE 's/^(Usage:)? +quillet-cli ([a-z]+).*/\2/p' <<<"$help" | sort -u)
[ -n "$commands" ] || fail "no commands found in --help"
for command in $commands; do
    has_entry "$command" || fail "the page has no entry for the command $command"
done

keywords=$(sed -n '/under the keywords/,/^Texts/{/^  /p}' <<<"$help" | tr ',' '\n' | sed 's/^ *//; /^$/d')
[ -n "$keywords" ] || fail "no keywords found in --help"
while IFS= read -r keyword; do
    grep -qF -- "$keyword" <<<"$text" || fail "the page does not name the keyword $keyword"
done <<<"$keywords"

statuses=$(sed -n 's/^Exit status://p' <<<"$help" | grep -oE '\b[0-9]+\b' || true)
[ -n "$statuses" ] || fail "no exit statuses found in --help"
exit_section=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
for status in $statuses; do
    grep -qE "^ +$status( |\$)" <<<"$exit_section" || fail "the page has no entry for exit status $status"
done

[ "$failures" -eq 0 ] && echo "Both pages format cleanly; every option, command, keyword and exit status of --help is in the page."
[ "$failures" -eq 0 ]
