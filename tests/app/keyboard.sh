# The window's keyboard: the tab order through both groups and back round, and what Enter and
# Esc click where the focus is.
# Usage: keyboard.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: keyboard.sh PROGRAM}

readonly CLEAN=AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNETTAMPERLOWEINSSIEBENNEUNFUENFEINSACHTACHTSECHSDTHISTORIKER
readonly CLEAN_BLOCKS=$(sed 's/...../& /g; s/ $//' <<<"$CLEAN")

tabs() { local n; for ((n = 0; n < $1; n++)); do keys Tab; done; }
back_tabs() { local n; for ((n = 0; n < $1; n++)); do keys shift+Tab; done; }

start_x

# At start the tab order runs Memo1, BitBtn3, BitBtn8, Memo2, BitBtn4, BitBtn5, BitBtn6, BitBtn7,
# RadioGroup1, Edit1, Edit2, Edit3 and round again: BitBtn1, BitBtn2 and Button1 are disabled,
# the letter cells and static texts take no focus. The text controls tell where the focus is;
# the empty ones get a letter first.
start_app
copy_all
expect_eq "Memo1 at start" "$SAMPLE" "$copied"
tabs 3
keys ctrl+End
type_text m
copy_all
expect_eq "Memo2, 3 Tabs on, after m typed" m "$copied"
tabs 6
copy_key_field
expect_eq "Edit1, 6 Tabs on" ABCDEFGHIJKLM "$copied"
keys Tab
copy_key_field
expect_eq "Edit2, 1 Tab on" NOPQRSTUVWXYZ "$copied"
keys Tab
type_text e
copy_key_field
expect_eq "Edit3, 1 Tab on, after e typed" e "$copied"
keys Tab
copy_all
expect_eq "Memo1, 1 Tab on" "$SAMPLE" "$copied"

keys shift+Tab
copy_key_field
expect_eq "Edit3, 1 Shift+Tab back" e "$copied"
back_tabs 2
copy_key_field
expect_eq "Edit1, 2 Shift+Tabs back" ABCDEFGHIJKLM "$copied"
back_tabs 6
copy_all
expect_eq "Memo2, 6 Shift+Tabs back" m "$copied"
back_tabs 3
copy_all
expect_eq "Memo1, 3 Shift+Tabs back" "$SAMPLE" "$copied"

# No button answers Esc, neither in a memo nor on a button (BitBtn3).
keys Escape Tab Escape shift+Tab
copy_all
expect_eq "Memo1 after Esc" "$SAMPLE" "$copied"
keys alt+c
expect_exit 0 "Alt+C"

# Enter in a key field clicks the first enabled of the input box's blocks button, the cleaning
# button and the output box's blocks button; with Shift, Ctrl or Alt held it clicks nothing.
start_app
back_tabs 3
keys shift+Return ctrl+Return alt+Return
copy_key_field
expect_eq "Edit1 after Enter with modifiers" ABCDEFGHIJKLM "$copied"
tabs 3
copy_all
expect_eq "Memo1 after Enter with modifiers in Edit1" "$SAMPLE" "$copied"
back_tabs 3
keys KP_Enter
tabs 3
copy_all
expect_eq "Memo1 after Enter of the keypad in Edit1" "$CLEAN" "$copied"
back_tabs 3
keys Return
tabs 3
copy_all
expect_eq "Memo1 after Enter in Edit1 once cleaned" "$CLEAN_BLOCKS" "$copied"

# A focused button: Enter clicks it, with a modifier held it does not. Memo1, BitBtn1, Memo2,
# BitBtn4, BitBtn5, BitBtn6, BitBtn7 ("&Wiederholen").
tabs 6
keys shift+Return ctrl+Return alt+Return
# RadioGroup1, Edit1, Edit2, Edit3, Memo1.
tabs 5
copy_all
expect_eq "Memo1 after Enter with modifiers on \"&Wiederholen\"" "$CLEAN_BLOCKS" "$copied"
back_tabs 5
keys Return
tabs 5
keys ctrl+End
type_text x
copy_all
expect_eq "Memo1 after Enter on \"&Wiederholen\", then x typed" x "$copied"
keys alt+c
expect_exit 0 "Alt+C after the reset"

# A button that its own handler disables leaves the focus with the window: typed letters reach
# no box, and the next Tab moves on from the button's place. Memo1, BitBtn3 (cleans), then Memo2.
start_app
keys Tab Return
type_text xy
keys Tab
type_text m
copy_all
expect_eq "Memo2 after a cleaning by Enter, xy typed, a Tab and m typed" m "$copied"
# BitBtn4, BitBtn5, BitBtn6 (takes the key), Button1 (encodes); back to BitBtn2 past the disabled
# BitBtn5, where Alt+W resets and disables it. Space and Enter then close nothing.
keys Tab Tab Tab Return Tab Return shift+Tab shift+Tab shift+Tab alt+w space Return
keys shift+Tab
type_text z
copy_all
expect_eq "Memo2 after Alt+W on its blocks button, Space, Enter, Shift+Tab and z typed" z "$copied"
app_has_exited && fail "Space or Enter after Alt+W on the output blocks ended the program"
keys alt+c
expect_exit 0 "Alt+C after the reset on the output blocks"

# On a German keyboard the key fields' filter sees what AltGr and Ctrl+Alt type: @, €, {, [ and
# ö stay out of Edit1, while the input box takes them as text.
setxkbmap -display "$DISPLAY" de
start_app
back_tabs 3
readonly ALTGR_KEYS=(ISO_Level3_Shift+q ISO_Level3_Shift+e ISO_Level3_Shift+7 ISO_Level3_Shift+8
                     ctrl+alt+odiaeresis)
keys End "${ALTGR_KEYS[@]}"
copy_key_field
expect_eq "Edit1 after AltGr and Ctrl+Alt keys" ABCDEFGHIJKLM "$copied"
tabs 3
keys ctrl+End "${ALTGR_KEYS[@]}"
copy_all
expect_eq "Memo1 after AltGr and Ctrl+Alt keys" "$SAMPLE@€{[ö" "$copied"
keys alt+c
expect_exit 0 "Alt+C on a German keyboard"
