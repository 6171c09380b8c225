# Helpers for the tests of the manual pages. Sourced, never run; the sourcing script defines
# fail.

# expect_no_warnings PAGE...: man reads each page without a warning.
expect_no_warnings() {
    local page warnings
    for page in "$@"; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "$(basename "$page") has warnings:"$'\n'"$warnings"
    done
}

# render PAGE: the page as text, words hyphenated at a line's end joined again.
render() {
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | col -bx | sed -z 's/\xe2\x80\x90\n *//g'
}

# section NAME TEXT: the lines of a section of a rendered page.
section() { sed -n "/^$1\$/,/^[A-ZÄÖÜ][A-ZÄÖÜ ]*\$/p" <<<"$2" | sed '1d;$d'; }
