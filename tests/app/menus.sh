# The text boxes' context menus in a German desktop, opened with the right mouse button: Qt's
# standard editing speaks German there, so the German entries' access letters choose them. In a
# key field the menu cuts, although the field's filter swallows Ctrl+X.
# Usage: menus.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: menus.sh PROGRAM}

windows_shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
menu_is_open() { (($(windows_shown) > 1)); }
menu_is_closed() { (($(windows_shown) == 1)); }

# menu_entry X Y KEY: opens the context menu at X, Y in the window and presses KEY in it.
menu_entry() {
    xdotool mousemove --window "$main_window" "$1" "$2" click 3
    wait_until 10 menu_is_open || fail "no menu opened at $1, $2"
    keys "$3"
    wait_until 10 menu_is_closed || fail "the menu stayed open after $3"
}

start_x
# A German desktop; the helpers' clocks keep reading their numbers with a decimal point.
export LANG=de_DE.UTF-8 LC_NUMERIC=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
start_app

# The input box, all of it selected: K for "&Kopieren".
keys ctrl+a
set_clipboard "$CLIPBOARD_SENTINEL"
menu_entry "$MEMO1_X" "$MEMO1_Y" k
wait_until 10 clipboard_is_not "$CLIPBOARD_SENTINEL" || fail "K in the input box's menu copied nothing"
copied=$(clipboard; printf .)
expect_eq "copied by the input box's menu" "$SAMPLE" "${copied%.}"

# The top key field, all of it selected: A for "&Ausschneiden".
xdotool mousemove --window "$main_window" "$EDIT1_X" "$EDIT1_Y" click 1
keys Home shift+End
set_clipboard "$CLIPBOARD_SENTINEL"
menu_entry "$EDIT1_X" "$EDIT1_Y" a
wait_until 10 clipboard_is_not "$CLIPBOARD_SENTINEL" || fail "A in the key field's menu cut nothing"
expect_eq "cut by the key field's menu" ABCDEFGHIJKLM "$(clipboard)"
type_text xyz
copy_key_field
expect_eq "the key field after the cut and typing" XYZ "$copied"

keys alt+c
expect_exit 0 "Alt+C"
