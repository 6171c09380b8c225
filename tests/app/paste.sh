# The middle mouse button pastes the selection into a key field as it stands: the field's filter
# sees only what keys type, so small letters, J, digits and umlauts arrive unchanged.
# Usage: paste.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: paste.sh PROGRAM}

readonly PASTED="jx9ä"

primary() { xclip -selection primary -o 2>/dev/null; }
primary_is() { [[ $(primary) == "$1" ]]; }

# Whether the focused key field holds the pasted text, in one piece, beside the letters it had.
key_field_holds_paste() {
    copy_key_field
    [[ $copied == *"$PASTED"* && ${copied/"$PASTED"/} == ABCDEFGHIJKLM ]]
}

start_x
start_app
printf %s "$PASTED" | xclip -selection primary -i >/dev/null 2>&1
wait_until 10 primary_is "$PASTED" || fail "could not put a text in the primary selection"
xdotool mousemove --window "$main_window" "$EDIT1_X" "$EDIT1_Y" click 2
wait_until 10 key_field_holds_paste ||
    fail "Edit1 after a middle click holds \"$copied\", not \"$PASTED\" beside ABCDEFGHIJKLM"
