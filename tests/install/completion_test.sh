#!/usr/bin/env bash
# Types partial quillet-cli command lines into an interactive bash with the completion loaded,
# presses Tab once on each, and checks what the completion offered and what the line became.
#
# Usage: completion_test.sh COMPLETION_FILE QUILLET_CLI
set -euo pipefail

completion_file=$(realpath "$1")
cli=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { echo "FAIL: $bash_completion is missing (package bash-completion)"; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillet-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/files" "$scratch/files/album"
touch "$scratch/files/"{a.png,B.PNG,notes.txt,'my photo.png',-x.png,texts.json}
log=$scratch/log

# Rows: what is typed | the line after one Tab | the words offered, sorted, joined by "|"
# ("-" for none). The keywords come from the program's own --help below.
rows=(
    'quillet-cli |quillet-cli s|set|show'
    'quillet-cli sh|quillet-cli show |show'
    'quillet-cli --|quillet-cli --|--help|--version'
    'quillet-cli show --|quillet-cli show --|--all|--encoding|--help|--json|--version'
    'quillet-cli show --a|quillet-cli show --all |--all'
    'quillet-cli show --j|quillet-cli show --json |--json'
    'quillet-cli show --s|quillet-cli show --s|-'
    'quillet-cli set --|quillet-cli set --|--break-credentials|--encoding|--from|--from-all|--help|--itxt|--json|--keep|--keep-time|--no-backup|--recode|--remove|--remove-chunk|--remove-credentials|--set|--strip|--template|--version'
    'quillet-cli set --strip --keep p|quillet-cli set --strip --keep p|parameters|prompt'
    'quillet-cli set --from-all m|quillet-cli set --from-all my\ photo.png |my photo.png'
    'quillet-cli set --remove-chunk t|quillet-cli set --remove-chunk tIME |tIME'
    'quillet-cli set --remove-c|quillet-cli set --remove-c|--remove-chunk|--remove-credentials'
    'quillet-cli set --st|quillet-cli set --strip |--strip'
    'quillet-cli show --encoding u|quillet-cli show --encoding utf-8 |utf-8'
    'quillet-cli show --encoding a|quillet-cli show --encoding auto |auto'
    'quillet-cli set --encoding=l|quillet-cli set --encoding=latin-1 |latin-1'
    'quillet-cli set --remove p|quillet-cli set --remove p|parameters|prompt'
    'quillet-cli set --remove Cre|quillet-cli set --remove Creation\ Time |Creation\ Time'
    'quillet-cli set --remove "Cre|quillet-cli set --remove "Creation Time" |Creation Time'
    'quillet-cli set --t|quillet-cli set --template |--template'
    'quillet-cli set --template a|quillet-cli set --template a|a.png|album'
    'quillet-cli set --from |quillet-cli set --from |-x.png|B.PNG|a.png|album|my photo.png'
    'quillet-cli set --from=m|quillet-cli set --from=my\ photo.png |my photo.png'
    'quillet-cli set --json |quillet-cli set --json |-|album|texts.json'
    'quillet-cli set --json t|quillet-cli set --json texts.json |texts.json'
    'quillet-cli set --json=t|quillet-cli set --json=texts.json |texts.json'
    'quillet-cli set --json -|quillet-cli set --json - |-'
    'quillet-cli show --json t|quillet-cli show --json t|-'
    'quillet-cli set --n|quillet-cli set --no-backup |--no-backup'
    'quillet-cli set --keep-|quillet-cli set --keep-time |--keep-time'
    'quillet-cli set --set C|quillet-cli set --set C|Comment=|Copyright=|Creation\ Time='
    'quillet-cli set --set Cre|quillet-cli set --set Creation\ Time=|Creation\ Time='
    'quillet-cli set --set Creation\ T|quillet-cli set --set Creation\ Time=|Creation\ Time='
    'quillet-cli set --set "Cre|quillet-cli set --set "Creation Time="|Creation Time='
    "quillet-cli set --set 'Cr|quillet-cli set --set 'Creation Time='|Creation Time="
    'quillet-cli set --set=Cr|quillet-cli set --set=Creation\ Time=|Creation\ Time='
    'quillet-cli set --set=Title=Su|quillet-cli set --set=Title=Su|-'
    'quillet-cli set --set Title=Su|quillet-cli set --set Title=Su|-'
    'quillet-cli set --set Creation\ Time=20|quillet-cli set --set Creation\ Time=20|-'
    'quillet-cli set --set Title|quillet-cli set --set Title=|Title='
    'quillet-cli show |quillet-cli show |-x.png|B.PNG|a.png|album|my photo.png'
    'quillet-cli set --set Title=x a|quillet-cli set --set Title=x a|a.png|album'
    'quillet-cli show --json my|quillet-cli show --json my\ photo.png |my photo.png'
    'quillet-cli show -- -|quillet-cli show -- -x.png |-x.png'
)

# Every keyword --help lists, as the completion must offer it after "--set ".
keywords=$("$cli" --help | sed -n '/under the keywords/,/^Texts/{/^  /p}' |
    tr ',' '\n' | sed 's/^ *//; /^$/d; s/ /\\ /g; s/$/=/' | LC_ALL=C sort | paste -sd'|')
[ -n "$keywords" ] || { echo "FAIL: no keywords found in quillet-cli --help"; exit 1; }
rows+=("quillet-cli set --set |quillet-cli set --set |$keywords")

# The completion runs as bash runs it; a wrapper writes what it offered, and Ctrl-T writes the
# line as Tab left it; Ctrl-A Ctrl-K clears it for the next row (not Ctrl-U: the terminal itself
# acts on that one while bash is still starting).
cat >"$scratch/setup.sh" <<SETUP
source $(printf %q "$bash_completion")
source $(printf %q "$completion_file")
_quillet_cli_logged() {
    _quillet_cli "\$@"
    printf 'offered: %s\n' "\${COMPREPLY[@]}" >>$(printf %q "$log")
}
complete -F _quillet_cli_logged quillet-cli
bind -x '"\C-t": printf "line: %s\n" "\$READLINE_LINE" >>$(printf %q "$log")'
bind 'set bell-style none'
cd $(printf %q "$scratch/files")
SETUP
{
    for row in "${rows[@]}"; do printf '%s\t\x14\x01\x0b' "${row%%|*}"; done
    printf 'exit\n'
} | TERM=dumb INPUTRC=/dev/null HOME=$scratch timeout 60 \
    script -qec "bash --noprofile --rcfile $(printf %q "$scratch/setup.sh") -i" /dev/null >/dev/null

# One "line:" per row; the "offered:" lines before it are what that row's Tab offered.
results=()
offered=()
while IFS= read -r entry; do
    case $entry in
        'offered: ') ;;
        offered:*) offered+=("${entry#offered: }") ;;
        line:*)
            words=-
            [ ${#offered[@]} -gt 0 ] && words=$(printf '%s\n' "${offered[@]}" | LC_ALL=C sort | paste -sd'|')
            results+=("${entry#line: }|$words")
            offered=()
            ;;
    esac
done <"$log"

failures=0
for i in "${!rows[@]}"; do
    typed=${rows[i]%%|*}
    expected=${rows[i]#*|}
    actual=${results[i]:-(no result)}
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: typed '$typed' + Tab"
        echo "  expected: $expected"
        echo "  actual:   $actual"
        failures=$((failures + 1))
    fi
done
if [ ${#results[@]} -ne ${#rows[@]} ]; then
    echo "FAIL: ${#rows[@]} rows typed, ${#results[@]} results"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "All ${#rows[@]} completion rows passed."
[ "$failures" -eq 0 ]
