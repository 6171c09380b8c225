# The bash completion offers the commands, each command's options and the encodings, and the
# manual page reads without a warning, with every option under OPTIONS and every field of the
# JSON the program writes described.
# Usage: completion-and-manual.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=$1 program=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=../support/manual-pages.sh
source "$source_dir/tests/support/manual-pages.sh"
expect_no_warnings "$source_dir/cli/kamasutra.1" "$source_dir/cli/kamasutra.de.1"
manual=$(render "$source_dir/cli/kamasutra.1")
german=$(render "$source_dir/cli/kamasutra.de.1")
options=$(section OPTIONS "$manual")
# headings: the options a section's paragraphs are headed by, at the paragraphs' indent (a line
# of a paragraph's text indented further may begin with an option too).
headings() { grep -E -o -- '^ {7}-[-a-zK][-a-z]*'; }
# The German page describes the same options as the English one.
[[ $(headings <<<"$options") == "$(headings <<<"$(section OPTIONEN "$german")")" ]] ||
    fail "the German manual describes other options than the English one"
for option in --json --time --threads --restarts --seed --groups --encoding -K; do
    headings <<<"$options" | grep -q -x -- " *$option" || fail "$option is not described under OPTIONS"
done
! headings <<<"$(section ENCODINGS "$manual")" | grep -q -- "--json" || fail "--json stands under ENCODINGS"
# Every field analyse --json writes is named in the manual.
json=$(echo 'Auf den leeren Seiten der Geschichte' | "$program" analyse --json)
for field in $(grep -o '"[a-z_]*": ' <<<"$json" | tr -d '": ' | sort -u); do
    grep -q -- "\b$field\b" <<<"$options" || fail "analyse --json's $field is not described"
done

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$source_dir/cli/kamasutra.bash-completion"

# expect "WORDS..." "OFFERED...": completing the last word offers exactly these.
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kamasutra kamasutra "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local offered="${COMPREPLY[*]}"
    [[ $offered == "$2" ]] || fail "\"$1\" offers \"$offered\", not \"$2\""
}

expect "kamasutra " "clean key encode decode blocks solve analyse"
expect "kamasutra de" "decode"
expect "kamasutra encode --pre" "--preserve"
expect "kamasutra encode -k ABC --no" "--no-clean"
expect "kamasutra clean --encoding w" "windows-1252"
expect "kamasutra clean --encoding=u" "utf-8"
expect "kamasutra key --" "--one-line --seed --help"
expect "kamasutra blocks --g" "--groups"
expect "kamasutra solve --t" "--time --threads"
expect "kamasutra solve --crib " ""
expect "kamasutra solve --p" "--preserve"
expect "kamasutra analyse --" "--json --encoding --help"
echo "completion and manual page: as expected"
