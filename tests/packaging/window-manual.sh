# Each window program's manual page and its German read without a warning, describe the same
# options, among them every option the program's help lists, and name every option of Qt's
# that the program passes on.
# Usage: window-manual.sh SOURCE_DIR PROGRAM...
set -euo pipefail

source_dir=$1
shift

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=../support/manual-pages.sh
source "$source_dir/tests/support/manual-pages.sh"
# headings: the options the paragraphs of a section are headed by, at the paragraphs' indent.
headings() { grep -E -o -- '^ {7}-[-a-z]+(, --[-a-z]+)?'; }

qt_options=$(grep -o 'QtOption{"[a-z]*"' "$source_dir/windowstart/QtOptions.cpp" | cut -d'"' -f2)
[[ -n $qt_options ]] || fail "no options of Qt's found in windowstart/QtOptions.cpp"

# The folder of each program's manual pages.
declare -A pages=([kamasutra-chiffre]=packaging [kamasutra-knacken]=crackwindow)

for program in "$@"; do
    name=$(basename "$program")
    [[ -n ${pages[$name]:-} ]] || fail "no manual pages known for $name"
    page=$source_dir/${pages[$name]}/$name
    expect_no_warnings "$page.1" "$page.de.1"
    options=$(section OPTIONS "$(render "$page.1")")
    optionen=$(section OPTIONEN "$(render "$page.de.1")")

    [[ -n $(headings <<<"$options") ]] || fail "the manual page of $name describes no options"
    [[ $(headings <<<"$options") == "$(headings <<<"$optionen")" ]] ||
        fail "the German manual of $name describes other options than the English one:"$'\n'"$(
            diff <(headings <<<"$options") <(headings <<<"$optionen") || true)"

    # Each option of the help, as "-h, --help", heads a paragraph.
    help=$(env -u DISPLAY LC_ALL=C.UTF-8 "$program" --help) || fail "$name --help failed"
    listed=$(grep -E -o -- '^  -[a-z], --[-a-z]+' <<<"$help" | sed 's/^ *//')
    [[ -n $listed ]] || fail "the help of $name lists no options:"$'\n'"$help"
    while IFS= read -r option; do
        headings <<<"$options" | sed 's/^ *//' | grep -qxF -- "$option" ||
            fail "$option of the help is not described under OPTIONS of $name"
    done <<<"$listed"

    # Each option of Qt's that the program passes on is named in both pages.
    for option in $qt_options; do
        grep -qw -- "-$option" <<<"$options" || fail "-$option is not named under OPTIONS of $name"
        grep -qw -- "-$option" <<<"$optionen" ||
            fail "-$option is not named under OPTIONEN of $name"
    done
done
echo "window manual pages: as expected"
