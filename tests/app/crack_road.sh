# The road from a cipher text to its plain text through both windows, driven by real X input and
# read over the accessibility bus as a screen reader reads it: the cipher text pasted into the
# window that breaks it, "Knacken" pressed, the plain text read, an uncertain pair's other reading
# taken and the key copied; then that key pasted into the main window's key fields, whose Decode
# gives the plain text, cleaned.
# Usage: crack_road.sh KNACKEN-PROGRAM MAIN-PROGRAM
source "$(dirname "$0")/x11.sh"
KNACKEN=${1:?usage: crack_road.sh KNACKEN-PROGRAM MAIN-PROGRAM}
APP=${2:?usage: crack_road.sh KNACKEN-PROGRAM MAIN-PROGRAM}
CONTROL=$(dirname "$0")/accessible_control.py
readonly KNACKEN CONTROL

readonly KNACKEN_TITLE="Kamasutra-Chiffre knacken"
# A text whose key the search finds, with pairs that another reading close below would change.
readonly PLAIN="Mein Bruder wohnt in Bonn"
readonly KEY_TOP=QWERTYUIOPASD KEY_BOTTOM=FGHJKLZXCVBNM
CIPHER=$(tr "$KEY_TOP$KEY_BOTTOM${KEY_TOP,,}${KEY_BOTTOM,,}" \
    "$KEY_BOTTOM$KEY_TOP${KEY_BOTTOM,,}${KEY_TOP,,}" <<<"$PLAIN")
readonly CIPHER

# control ROLE NAME WHAT: one control of the breaking window, as accessible_control.py reads it.
control() { "$CONTROL" "$KNACKEN_TITLE" "$@" 2>/dev/null; }

has_control() { control "$1" "$2" name >/dev/null; }
is_enabled() { control "$1" "$2" enabled; }
plain_text_is_not() { [[ $(control text Klartext text) != "$1" ]]; }

# click ROLE NAME: a real click in the middle of the control.
click() {
    local at
    at=$(control "$1" "$2" center) || fail "no $1 \"$2\" on the accessibility bus"
    # shellcheck disable=SC2086 # X and Y
    xdotool mousemove $at click 1
}

start_x
start_accessibility_bus

# In the program's language, with its settings in the test's own home.
LC_ALL=de_DE.UTF-8 "$KNACKEN" >"$x11_dir/knacken.log" 2>&1 &
other_pids+=($!)
wait_until 20 has_window "$KNACKEN_TITLE" || fail "no window titled \"$KNACKEN_TITLE\" appeared"
focus_window "$(window_named "$KNACKEN_TITLE")"
wait_until 20 has_control text Geheimtext || fail "the cipher text is not on the accessibility bus"

click text Geheimtext
set_clipboard "$CIPHER"
keys ctrl+a ctrl+v
wait_until 10 is_enabled "push button" Knacken ||
    fail "Knacken stays disabled: $(control label Buchstabenmodell text)"
click "push button" Knacken
# The search takes its second at most, then shows the plain text.
wait_until 20 plain_text_is_not "" || fail "no plain text after Knacken"
wait_until 10 is_enabled "push button" Knacken || fail "the search did not end"
expect_eq "the plain text found" "$PLAIN" "$(control text Klartext text)"

reading=$(control "push button" "Andere Lesart des unsicheren Paars *" name) ||
    fail "no uncertain pair offers its other reading"
click "push button" "$reading"
wait_until 10 plain_text_is_not "$PLAIN" || fail "\"$reading\" left the plain text as it was"
other=$(control text Klartext text)
expect_eq "the other reading keeps the text's shape" "$(tr A-Za-z x <<<"$PLAIN")" \
    "$(tr A-Za-z x <<<"$other")"

set_clipboard "$CLIPBOARD_SENTINEL"
click "push button" "Schlüssel kopieren"
wait_until 10 clipboard_is_not "$CLIPBOARD_SENTINEL" || fail "Schlüssel kopieren copied nothing"
key=$(clipboard)
[[ $key =~ ^[A-Z]{13}$'\n'[A-Z]{13}$ ]] || fail "the key copied is not two rows of 13: $key"
top=${key%$'\n'*} bottom=${key#*$'\n'}
expect_eq "the key holds every letter once" ABCDEFGHIJKLMNOPQRSTUVWXYZ \
    "$(fold -w 1 <<<"$top$bottom" | sort | tr -d '\n')"

# The main window: the cipher text into its input box, which has the focus at start, the rows
# into the key fields behind it (Edit3, Edit2, Edit1), pasted with Shift+Insert as the fields
# take pasted text unfiltered.
start_app
set_clipboard "$CIPHER"
keys ctrl+a ctrl+v
keys shift+Tab shift+Tab shift+Tab
set_clipboard "$top"
keys Home shift+End shift+Insert
copy_key_field
expect_eq "the top key field" "$top" "$copied"
keys Tab
set_clipboard "$bottom"
keys Home shift+End shift+Insert
copy_key_field
expect_eq "the bottom key field" "$bottom" "$copied"
# Enter in a key field cleans; then Edit1, RadioGroup1, BitBtn7, BitBtn6 takes the key; then
# Button1, BitBtn7 and RadioGroup1, where Down chooses decoding, and back to Button1, Deccode.
keys Return
keys shift+Tab shift+Tab shift+Tab shift+Tab Return
keys Tab Tab Tab Down
keys shift+Tab shift+Tab Return
# Button1 back to Memo2: BitBtn6, BitBtn4, BitBtn2, Memo2.
keys shift+Tab shift+Tab shift+Tab shift+Tab
copy_all
expect_eq "the main window's Decode with the key copied" "$(tr -d ' ' <<<"${other^^}")" "$copied"
keys alt+c
expect_exit 0 "Alt+C in the main window"
