# The window's start under a window manager on a screen of the given size and scale: its bounds
# from the window's description where the screen's available area has room for them, otherwise
# inside that area, title bar and close box included.
# Usage: screens.sh PROGRAM SCREEN SCALE EXPECTED
#   SCREEN: WIDTHxHEIGHT of the X screen; SCALE: QT_SCALE_FACTOR; EXPECTED: the window's
#   outer geometry in screen pixels, WIDTHxHEIGHT+X+Y, each within 2 pixels for the rounding
#   of the window's units to the screen's.
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: screens.sh PROGRAM SCREEN SCALE EXPECTED}
readonly SCREEN=${2:?} SCALE=${3:?} EXPECTED=${4:?}

# geometry_numbers GEOMETRY: its width, height, x and y, one line.
geometry_numbers() { echo "$1" | tr 'x+' '  '; }

near_expected() {
    local actual expected i
    read -ra actual <<<"$(geometry_numbers "$(outer_geometry)")"
    read -ra expected <<<"$(geometry_numbers "$EXPECTED")"
    for i in 0 1 2 3; do
        (( actual[i] - expected[i] <= 2 && expected[i] - actual[i] <= 2 )) || return 1
    done
}

start_x "${SCREEN}x24"
start_wm
export QT_SCALE_FACTOR=$SCALE
start_app
wait_until 10 has_frame || fail "the window manager put no frame around the window"
wait_until 10 near_expected ||
    expect_eq "window geometry on a $SCREEN screen at scale $SCALE" "$EXPECTED" "$(outer_geometry)"

read -r width height x y <<<"$(geometry_numbers "$(outer_geometry)")"
read -r screen_width screen_height <<<"$(echo "$SCREEN" | tr x ' ')"
(( x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height )) ||
    fail "the window at $(outer_geometry) reaches off the $SCREEN screen"

# The window answers keys, and closes as its close box closes it.
keys alt+w
type_text "ok"
copy_all
expect_eq "the input box after Alt+W and typing" "ok" "$copied"
wmctrl -i -c "$main_window"
expect_exit 0 "the close command of the window manager"
