# The program as it starts and ends: its window, the focus in the input box, the ways out.
# Usage: startup.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: startup.sh PROGRAM}

start_x

# Without a window manager.
start_app
expect_eq "one window with the title" 1 "$(window_named "$MAIN_TITLE" | wc -l)"
expect_eq "window geometry" "1382x661+221+23" "$(outer_geometry)"

# The caret starts at the beginning of the input box; a plain W or C there is text, Enter a
# line break.
type_text "wc"
keys Return
type_text "Wc, "
copy_all
expect_eq "input box after typing at start" "wc"$'\n'"Wc, $SAMPLE" "$copied"

keys alt+c
expect_exit 0 "Alt+C"

# With a window manager, which draws a frame and owns the close box and Alt+F4.
start_wm
start_app
wait_until 10 has_frame || fail "the window manager put no frame around the window"
wait_until 10 outer_geometry_is "1382x661+221+23" ||
    expect_eq "window geometry, frame included" "1382x661+221+23" "$(outer_geometry)"
copy_all
expect_eq "input box at start under a window manager" "$SAMPLE" "$copied"
# What the close box sends: the window manager asks the window to close.
wmctrl -i -c "$main_window"
expect_exit 0 "the close command of the window manager"

start_app
keys alt+F4
expect_exit 0 "Alt+F4"
