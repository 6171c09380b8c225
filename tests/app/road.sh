# The typical road through the window, by keyboard alone: clean, take a key, encode, show
# blocks, reset, and decode the cipher text again in a second cycle; a key typed into the
# fields and a drawn one; the warning on an empty input.
# Usage: road.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: road.sh PROGRAM}

# The sample text of the input box, cleaned.
readonly CLEAN=AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNETTAMPERLOWEINSSIEBENNEUNFUENFEINSACHTACHTSECHSDTHISTORIKER
readonly ROT13=$(tr A-Z N-ZA-M <<<"$CLEAN")

blocks() { sed 's/...../& /g; s/ $//' <<<"$1"; }

# substituted TOP BOTTOM TEXT: TEXT with every letter swapped for the one in the other row.
substituted() { tr "$1$2" "$2$1" <<<"$3"; }

expect_no_warning() { has_no_window Achtung || fail "$1: a warning box is open"; }

# The focus moves N stops forwards (Tab) or backwards (Shift+Tab).
tabs() { local n; for ((n = 0; n < $1; n++)); do keys Tab; done; }
back_tabs() { local n; for ((n = 0; n < $1; n++)); do keys shift+Tab; done; }

start_x

# Two cycles with the start-up key, ROT13. The tab order at each moment follows from which
# buttons are enabled: Memo1, BitBtn1, BitBtn3, BitBtn8, Memo2, BitBtn2, BitBtn4, BitBtn5,
# BitBtn6, Button1, BitBtn7, RadioGroup1, Edit1, Edit2, Edit3.
start_app

# Cycle 1. Enter in Edit3 cleans, the input box's blocks button being still disabled.
keys shift+Tab Return
copy_key_field
expect_eq "character count after cleaning" "${#CLEAN}" "$copied"
keys Tab
copy_all
expect_eq "cleaned input" "$CLEAN" "$copied"

keys Tab Return shift+Tab
copy_all
expect_eq "input box in blocks" "$(blocks "$CLEAN")" "$copied"
keys Tab Return shift+Tab
copy_all
expect_eq "input box plain again" "$CLEAN" "$copied"

# BitBtn1, Memo2, BitBtn4, BitBtn5, BitBtn6: take the key from the fields, then encode.
tabs 5
keys Return Tab Return
# BitBtn6, BitBtn4, BitBtn2, Memo2: BitBtn5 went off with taking the key.
back_tabs 4
copy_all
expect_eq "encoded with ROT13" "$ROT13" "$copied"
keys Tab Return shift+Tab
copy_all
expect_eq "output box in blocks" "$(blocks "$ROT13")" "$copied"

# The reset from inside the output box; the blocks are still showing.
keys alt+w ctrl+End
type_text x
copy_all
expect_eq "output box after the reset, then x typed" x "$copied"
back_tabs 3
keys ctrl+End
type_text x
copy_all
expect_eq "input box after the reset, then x typed" x "$copied"

# Cycle 2: the cipher text in blocks comes back from elsewhere and is cleaned.
set_clipboard "$(blocks "$ROT13")"
keys ctrl+a ctrl+v
copy_all
expect_eq "pasted cipher text" "$(blocks "$ROT13")" "$copied"
keys Tab Tab Return
focus_box_holding "$ROT13"

# BitBtn1, Memo2, BitBtn4, BitBtn5, BitBtn6: the reset kept the key in the fields.
tabs 5
keys Return
# Button1, BitBtn7, RadioGroup1: the arrow selects decoding; Enter there clicks the first enabled
# default button, now the input box's blocks button.
tabs 3
keys Down Return
back_tabs 2
keys Return
# BitBtn6, BitBtn4, BitBtn2, Memo2.
back_tabs 4
copy_all
expect_eq "decoded again" "$CLEAN" "$copied"
# The reset turned the blocks button back, so its first press shows blocks.
keys Tab Return shift+Tab
copy_all
expect_eq "decoded text in blocks" "$(blocks "$CLEAN")" "$copied"
back_tabs 2
copy_all
expect_eq "input box after Enter on the direction selector" "$(blocks "$ROT13")" "$copied"
expect_no_warning "second cycle"
keys alt+c
expect_exit 0 "Alt+C after two cycles"

# A key typed into the fields. The fields refuse J, digits and spaces and raise small letters;
# Ctrl+V pastes nothing there, Shift+Insert pastes unfiltered; W and C are letters there too.
start_app
back_tabs 3
keys Home shift+End
type_text "zyx5wvu tsjr"
set_clipboard J
keys ctrl+v shift+Insert
type_text klm
copy_key_field
expect_eq "top key field" ZYXWVUTSRJKLM "$copied"
keys Tab End
for n in {1..9}; do keys shift+Left; done
type_text ihgfedcba
copy_key_field
expect_eq "bottom key field" NOPQIHGFEDCBA "$copied"
# Enter in a key field cleans; then Edit1, RadioGroup1, BitBtn7, BitBtn6 to take the key.
keys Return
back_tabs 4
keys Return Tab Return
back_tabs 4
copy_all
expect_eq "encoded with the typed key" "$(substituted ZYXWVUTSRJKLM NOPQIHGFEDCBA "$CLEAN")" "$copied"
keys alt+c
expect_exit 0 "Alt+C after the typed key"

# A drawn key: 26 different capitals over the two fields, and the text encoded with it.
start_app
# BitBtn3, BitBtn8, Memo2, BitBtn4, BitBtn5.
tabs 5
keys Return
# BitBtn6, BitBtn7, RadioGroup1, Edit1.
tabs 4
copy_key_field
top=$copied
keys Tab
copy_key_field
bottom=$copied
[[ $top =~ ^[A-Z]{13}$ && $bottom =~ ^[A-Z]{13}$ ]] || fail "drawn key: \"$top\" over \"$bottom\""
expect_eq "letters of the drawn key" ABCDEFGHIJKLMNOPQRSTUVWXYZ "$(fold -w1 <<<"$top$bottom" | sort | tr -d '\n')"
keys Return
back_tabs 4
keys Return Tab Return
back_tabs 4
copy_all
expect_eq "encoded with the drawn key" "$(substituted "$top" "$bottom" "$CLEAN")" "$copied"
keys alt+c
expect_exit 0 "Alt+C after the drawn key"

# The warning on an empty input, from an input box emptied by the reset: the cleaning runs no
# step, so the count stays as it was, empty. Enter in Edit3 cleans, the focus staying there.
start_app
keys alt+w shift+Tab Return
wait_until 10 has_window Achtung || fail "no window titled \"Achtung\" after cleaning an empty input"
# No window manager hands the focus to the box, nor back to the main window when it closes.
focus_window "$(window_named Achtung)"
keys Return
wait_until 10 has_no_window Achtung || fail "Enter did not close the warning"
focus_window "$main_window"
keys End
type_text 9
copy_key_field
expect_eq "count after cleaning an empty input, then 9 typed" 9 "$copied"
# Cleaning is done for this cycle: Enter clicks the input box's blocks button now, which shows
# the empty clean text, and no second warning comes.
keys Return Tab
type_text x
copy_all
expect_eq "input box after blocks of the empty text, then x typed" x "$copied"
expect_no_warning "blocks of the empty text"
keys alt+c
expect_exit 0 "Alt+C after the warning"

# An input of nothing but spaces and punctuation empties itself while it is cleaned, and the
# count shows 0.
start_app
keys ctrl+a
type_text " .,;:!? -"
keys shift+Tab Return
wait_until 10 has_window Achtung || fail "no window titled \"Achtung\" after cleaning punctuation"
focus_window "$(window_named Achtung)"
keys Return
wait_until 10 has_no_window Achtung || fail "Enter did not close the warning"
focus_window "$main_window"
copy_key_field
expect_eq "count after cleaning punctuation" 0 "$copied"
keys Tab End
type_text x
copy_all
expect_eq "input box after cleaning punctuation, then x typed" x "$copied"
keys alt+c
expect_exit 0 "Alt+C after the second warning"

# A plain W or C, in either case, on a button or the direction selector presses "&Wiederholen"
# or "S&chließen".
start_app
# BitBtn3.
keys Tab
type_text w
keys shift+Tab ctrl+End
type_text x
copy_all
expect_eq "input box after w on a button, then x typed" x "$copied"
keys Tab
type_text c
expect_exit 0 "c on a button"

start_app
# Edit3, Edit2, Edit1, RadioGroup1.
back_tabs 4
keys shift+w
tabs 4
keys ctrl+End
type_text x
copy_all
expect_eq "input box after W on the direction selector, then x typed" x "$copied"
back_tabs 4
keys shift+c
expect_exit 0 "C on the direction selector"
