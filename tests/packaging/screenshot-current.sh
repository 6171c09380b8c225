# Takes the picture of the window as the README's is made and compares it with the README's, so
# that the picture shows what the program draws today.
# Usage: screenshot-current.sh SOURCE_DIR PROGRAM WORK_DIR
set -euo pipefail

source=$1 program=$2 work=$3
readonly PICTURE=docs/screenshot.png
# The text cursor blinks: a picture taken a moment later may lack its thin line.
readonly ALLOWED=30

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$source/scripts/screenshot" "$work/now.png" "$program"

pngtopam "$source/$PICTURE" >"$work/committed.pam"
pngtopam "$work/now.png" >"$work/now.pam"
size() { pamfile "$1" | sed 's/.*, \([0-9]* by [0-9]*\) .*/\1/'; }
[[ $(size "$work/now.pam") == "$(size "$work/committed.pam")" ]] ||
    fail "$PICTURE is $(size "$work/committed.pam"), the window now $(size "$work/now.pam")"
# ppmhist of the difference: one line a colour, the count last; black is "no difference".
differing=$(pamarith -difference "$work/committed.pam" "$work/now.pam" | ppmhist -noheader |
    awk '$1 + $2 + $3 > 0 { n += $NF } END { print n + 0 }')
((differing <= ALLOWED)) ||
    fail "$differing pixels of $PICTURE differ from the window as it opens now ($work/now.png);" \
        "make it anew with scripts/screenshot $PICTURE"
echo "$PICTURE matches the window but for $differing pixels"
