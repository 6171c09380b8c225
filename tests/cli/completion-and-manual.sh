# The bash completion offers the commands, each command's options and the encodings, and the
# manual page reads without a warning.
# Usage: completion-and-manual.sh SOURCE_DIR
set -euo pipefail

source_dir=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/cli/kamasutra.1" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the manual page has warnings:"$'\n'"$warnings"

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
expect "kamasutra key --" "--one-line --seed --help"
expect "kamasutra blocks --g" "--groups"
expect "kamasutra solve --t" "--time --threads"
expect "kamasutra solve --crib " ""
expect "kamasutra analyse --" "--json --encoding --help"
echo "completion and manual page: as expected"
