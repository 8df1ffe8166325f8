# bash completion for quillet-cli                                     -*- shell-script -*-
#
# Completes the commands, each command's options, the keywords after --set, --remove and --keep
# (quoted, since "Creation Time" holds a space), the metadata chunk types after --remove-chunk,
# the encodings after --encoding, PNG files
# (also after --from and --from-all), JSON files and "-" after set --json. A new option is one word in the
# command's list below; an option that takes a value is also one case in _quillet_cli_value.

_quillet_cli_keywords=(Title Author Copyright "Creation Time" Software
    Disclaimer Warning Source Comment Description)
# --remove and --keep take any keyword: the ten, and those image generators store.
_quillet_cli_other_keywords=(parameters prompt workflow)
_quillet_cli_encodings=(auto shift_jis cp932 sjis utf-8 latin-1)
# --remove-chunk takes any ancillary type; these are the metadata chunks.
_quillet_cli_chunk_types=(eXIf tIME caBX)

# The options of COMMAND (show, set, or empty before the command) on stdout, one a line.
_quillet_cli_options() {
    case $1 in
        show) printf '%s\n' --all --json --encoding ;;
        set) printf '%s\n' --set --from --from-all --template --json --no-backup --keep-time \
            --remove --strip --keep --remove-chunk --remove-credentials --break-credentials \
            --encoding --itxt --recode ;;
    esac
    printf '%s\n' --help --version
}

# Offers the keywords that begin with the word being completed, each followed by SUFFIX
# ("=" after --set, nothing after --remove, where the word ends there). An unquoted word gets them with their spaces
# escaped; after an opening quote readline is inside the quotes already, so they are offered
# as they are. Further keywords to offer may follow SUFFIX.
_quillet_cli_complete_keyword() {
    local word=$1 suffix=$2 quote= keyword candidate
    shift 2
    case $word in
        \"* | \'*)
            quote=${word:0:1}
            word=${word:1}
            ;;
    esac
    COMPREPLY=()
    for keyword in "${_quillet_cli_keywords[@]}" "$@"; do
        if [[ -n $quote ]]; then
            candidate="$keyword$suffix"
        else
            candidate="${keyword// /\\ }$suffix"
        fi
        [[ $candidate == "$word"* ]] && COMPREPLY+=("$candidate")
    done
    [[ -n $suffix ]] && compopt -o nospace
    return 0
}

# Completes the value CUR of option PREV of COMMAND; returns 1 when PREV takes no value. CUR is
# local so that _filedir completes the value alone, also in --option=value.
_quillet_cli_value() {
    local prev=$1 cur=$2 command=$3
    if [[ $prev == --encoding ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${_quillet_cli_encodings[*]}" -- "$cur")
        return 0
    fi
    [[ $command == set ]] || return 1
    case $prev in
        --set)
            # After the "=" comes free text: nothing to offer.
            [[ $cur == *=* ]] && return 0
            _quillet_cli_complete_keyword "$cur" =
            ;;
        --remove | --keep)
            _quillet_cli_complete_keyword "$cur" '' "${_quillet_cli_other_keywords[@]}"
            ;;
        --remove-chunk)
            mapfile -t COMPREPLY < <(compgen -W "${_quillet_cli_chunk_types[*]}" -- "$cur")
            ;;
        --from | --from-all) _quillet_cli_files ;;
        --json)
            _filedir '@(json|JSON)'
            # "-" reads the JSON from standard input.
            [[ - == "$cur"* ]] && COMPREPLY+=(-)
            ;;
        *) return 1 ;;
    esac
    return 0
}

_quillet_cli_files() {
    _filedir '@(png|PNG)'
}

_quillet_cli() {
    local cur prev words cword
    # "=" stays inside words: --set=Title=text is one word here.
    _init_completion -n = || return

    local command= index options_ended=
    for ((index = 1; index < cword; index++)); do
        case ${words[index]} in
            show | set) [[ -z $command ]] && command=${words[index]} ;;
            --) [[ -n $command ]] && options_ended=1 ;;
        esac
    done

    if [[ -n $options_ended ]]; then
        _quillet_cli_files
        return
    fi
    if ((cword > 1)) && [[ -n $command ]] && _quillet_cli_value "$prev" "$cur" "$command"; then
        return
    fi
    if [[ $cur == --*=* ]]; then
        # --option=value: readline completes what follows the first "=" (COMP_WORDBREAKS
        # holds "="), so the value is completed on its own.
        local option=${cur%%=*}
        [[ $cur == "$option="*=* ]] && return
        _quillet_cli_value "$option" "${cur#*=}" "$command"
        return
    fi
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$(_quillet_cli_options)" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "show set" -- "$cur")
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_quillet_cli_options "$command")" -- "$cur")
        return
    fi
    _quillet_cli_files
} &&
    complete -F _quillet_cli quillet-cli

# ex: filetype=sh
