# The window under a window manager: the size, position and maximised state that the user gives
# it stay as they are through the warning box and through a switch to another window and back.
# Usage: frame.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: frame.sh PROGRAM}

readonly START_GEOMETRY="1382x661+221+23"

wm_state() { xprop -id "$main_window" _NET_WM_STATE; }
wm_state_has() { wm_state | grep -q "$1"; }
wm_state_lacks() { ! wm_state_has "$1"; }
geometry_is_not() { [[ $(outer_geometry) != "$1" ]]; }
active_window_is() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# activate WINDOW: asks the window manager to activate WINDOW and waits until it is.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 10 active_window_is "$1" || fail "window $1 did not become active"
}

# Returns once the program has handled the events that came before, and the window manager what
# the program asked of it meanwhile (such as a new size): a digit typed into the focused count
# field comes back through the clipboard, and only then is the window manager asked to set a
# state of its own and to take it back; it answers requests in the order they came.
settle() {
    keys End
    type_text 1
    copy_key_field
    wmctrl -i -r "$main_window" -b add,above
    wait_until 10 wm_state_has _NET_WM_STATE_ABOVE || fail "the window manager set no state"
    wmctrl -i -r "$main_window" -b remove,above
    wait_until 10 wm_state_lacks _NET_WM_STATE_ABOVE || fail "the window manager kept a state"
}

start_x
start_wm
start_app
wait_until 10 has_frame || fail "the window manager put no frame around the window"
wait_until 10 outer_geometry_is "$START_GEOMETRY" ||
    expect_eq "window geometry at start" "$START_GEOMETRY" "$(outer_geometry)"
# Empty the input box, and go to the count field, where Enter cleans.
keys alt+w shift+Tab

# A new size and place, then the warning on the empty input, closed with Enter.
wmctrl -i -r "$main_window" -e 0,100,60,900,450
wait_until 10 geometry_is_not "$START_GEOMETRY" || fail "the window manager did not resize"
settle
resized=$(outer_geometry)
keys Return
wait_until 10 has_window Achtung || fail "no window titled \"Achtung\" after cleaning an empty input"
activate "$(window_named Achtung)"
keys Return
wait_until 10 has_no_window Achtung || fail "Enter did not close the warning"
activate "$main_window"
settle
expect_eq "window geometry after the warning" "$resized" "$(outer_geometry)"

# Maximised, then another window is activated, and this one again.
wmctrl -i -r "$main_window" -b add,maximized_vert,maximized_horz
wait_until 10 wm_state_has _NET_WM_STATE_MAXIMIZED_HORZ || fail "the window was not maximised"
settle
maximised=$(outer_geometry)
[[ $maximised != "$resized" ]] || fail "maximising did not change the window's geometry"
xlogo -geometry 200x200+50+50 >/dev/null 2>&1 &
other_pids+=($!)
wait_until 20 has_window xlogo || fail "the other window did not appear"
activate "$(window_named xlogo)"
activate "$main_window"
settle
expect_eq "window geometry after switching back" "$maximised" "$(outer_geometry)"
wm_state_has _NET_WM_STATE_MAXIMIZED_VERT || fail "the window is no longer maximised"

# And back to the size it had before.
wmctrl -i -r "$main_window" -b remove,maximized_vert,maximized_horz
wait_until 10 wm_state_lacks _NET_WM_STATE_MAXIMIZED_HORZ || fail "the window stayed maximised"
wait_until 10 outer_geometry_is "$resized" ||
    expect_eq "window geometry after maximising and back" "$resized" "$(outer_geometry)"
keys alt+c
expect_exit 0 "Alt+C"
