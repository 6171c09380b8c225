# Helpers for the tests that start the real program in an X server of their own and drive it
# with real X input. Sourced, never run. The server runs no window manager, so nothing gives
# a window the input focus unless these helpers do.

set -euo pipefail

readonly MAIN_TITLE="Kamasutra-Chiffre - ROT 13 durch Permutationen des Alphabets"
# The input box's text at start, as the clipboard carries it.
readonly SAMPLE="Auf den leeren Seiten der Geschichte sind "$'\n'"die glücklichsten Tage der Menschheit "$'\n'"verzeichnet."$'\n'"Tamperlow (1795-1886), dt. "$'\n'"Historiker"$'\n'

x11_dir=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
main_window=
session_bus_pid=
accessibility_bus_pid=
# Other programs a test starts, such as a second window to switch to.
other_pids=()

x11_cleanup() {
    [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
    local pid
    for pid in "${other_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -z $wm_pid ]] || kill "$wm_pid" 2>/dev/null || true
    [[ -z $accessibility_bus_pid ]] || kill "$accessibility_bus_pid" 2>/dev/null || true
    [[ -z $session_bus_pid ]] || kill "$session_bus_pid" 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$x11_dir"
}
trap x11_cleanup EXIT
# A timeout of CTest or Ctrl+C still runs the clean-up.
trap 'exit 143' TERM
trap 'exit 130' INT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $xvfb_pid ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "--- the X server has gone:" >&2
        cat "$x11_dir/xvfb.log" >&2
    fi
    if [[ -s $x11_dir/app.log ]]; then
        echo "--- program output:" >&2
        cat "$x11_dir/app.log" >&2
    fi
    exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; fails once SECONDS have passed.
wait_until() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
    shift
    until "$@"; do
        (( ${EPOCHREALTIME/./} < deadline )) || return 1
        sleep 0.02
    done
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    [[ $2 == "$3" ]] || fail "$1"$'\n'"  expected: $(printf %q "$2")"$'\n'"  got:      $(printf %q "$3")"
}

# The server writes its number once it accepts clients; a line without its end is not yet whole.
read_display_number() { read -r display_number 2>/dev/null <"$x11_dir/display"; }

# start_x [WIDTHxHEIGHTxDEPTH]: starts Xvfb on a display nobody uses; the server itself picks
# the number, so parallel tests never race for one. By default a common screen, on which the
# window opens whole at its place.
start_x() {
    # Without -noreset the server starts afresh whenever its last client leaves, refusing
    # connections meanwhile and forgetting the pointer.
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080x24}" -nolisten tcp -noreset \
        3>"$x11_dir/display" >"$x11_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 20 read_display_number ||
        fail "Xvfb did not start: $(cat "$x11_dir/xvfb.log")"
    export DISPLAY=":$display_number"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$x11_dir
    mkdir -p "$x11_dir/home"
    export HOME=$x11_dir/home
    # Keys must reach a window because it has the focus, not because the pointer is over it.
    xdotool mousemove 0 0
}

# window_named TITLE: prints the ids of the visible windows whose title is exactly TITLE.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
    done
    return 0
}

has_window() { [[ -n $(window_named "$1") ]]; }
has_no_window() { [[ -z $(window_named "$1") ]]; }

# Starts the program, waits for its window and gives that window the input focus.
start_app() {
    "$APP" >"$x11_dir/app.log" 2>&1 &
    app_pid=$!
    wait_until 20 has_window "$MAIN_TITLE" || fail "no window titled \"$MAIN_TITLE\" appeared"
    main_window=$(window_named "$MAIN_TITLE")
    [[ $main_window != *$'\n'* ]] || fail "more than one window titled \"$MAIN_TITLE\""
    focus_window "$main_window"
}

focus_window() {
    xdotool windowfocus --sync "$1"
}

app_has_exited() { ! kill -0 "$app_pid" 2>/dev/null; }

# expect_exit CODE WHAT: waits for the program to end and checks its exit code.
expect_exit() {
    wait_until 10 app_has_exited || fail "$2: the program is still running"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=
    expect_eq "$2: exit code" "$1" "$code"
}

keys() {
    xdotool key --delay 15 "$@"
}

# Types plain text; only characters of the US layout, so no key map is rewritten meanwhile.
type_text() {
    xdotool type --delay 15 -- "$1"
}

# The clipboard exactly, a final line break included.
clipboard() {
    local text
    text=$(xclip -selection clipboard -o 2>/dev/null; printf .) || return 1
    printf %s "${text%.}"
}

set_clipboard() {
    printf %s "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    # xclip may take the selection over only after it has returned.
    wait_until 10 clipboard_is "$1" || fail "could not put a text on the clipboard"
}

clipboard_is() { [[ $(clipboard) == "$1" ]]; }

clipboard_is_not() { [[ $(clipboard) != "$1" ]]; }

readonly CLIPBOARD_SENTINEL="-- nothing copied --"

# try_copy SECONDS KEYS...: puts a sentinel on the clipboard, presses KEYS and waits at most
# SECONDS for the program to take the clipboard over; leaves the copied text in $copied.
try_copy() {
    local seconds=$1
    shift
    set_clipboard "$CLIPBOARD_SENTINEL"
    keys "$@"
    wait_until "$seconds" clipboard_is_not "$CLIPBOARD_SENTINEL" || return 1
    copied=$(clipboard; printf .)
    copied=${copied%.}
}

# copy_with KEYS...: the same, where a copy must come.
copy_with() {
    try_copy 10 "$@" || fail "nothing was copied by: $*"
}

# The whole text of the focused memo or field.
copy_all() { copy_with ctrl+a ctrl+c; }

# The whole text of the focused key field: its keystroke filter swallows Ctrl+A and Ctrl+C, while
# Home, Shift+End and Ctrl+Insert type no character.
copy_key_field() { copy_with Home shift+End ctrl+Insert; }

# Points inside controls, in the window, for the mouse; the view's start scrolled by 34 px
# leaves them inside. Memo1's middle: Panel1 at (0, 8), GroupBox1 at (16, 40) in it, Memo1 at
# (16, 32) in that, 689 x 225. Edit1's: GroupBox3 at (16, 360) in Panel1, Edit1 at (528, 40) in
# that, 177 x 31.
readonly MEMO1_X=$((16 + 16 + 689 / 2)) MEMO1_Y=$((8 + 40 + 32 + 225 / 2))
readonly EDIT1_X=$((16 + 528 + 177 / 2)) EDIT1_Y=$((8 + 360 + 40 + 31 / 2))

# xwininfo_value WINDOW FIELD: one line of xwininfo, such as "Absolute upper-left X".
xwininfo_value() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *//p"
}

# The window's rectangle as WIDTHxHEIGHT+X+Y, the frame a window manager puts around it included.
outer_geometry() {
    local x y width height left=0 right=0 top=0 bottom=0 extents
    x=$(xwininfo_value "$main_window" "Absolute upper-left X")
    y=$(xwininfo_value "$main_window" "Absolute upper-left Y")
    width=$(xwininfo_value "$main_window" Width)
    height=$(xwininfo_value "$main_window" Height)
    extents=$(xprop -id "$main_window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
    [[ -z $extents ]] || IFS=', ' read -r left right top bottom <<<"$extents"
    echo "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))"
}

outer_geometry_is() { [[ $(outer_geometry) == "$1" ]]; }

has_frame() { xprop -id "$main_window" _NET_FRAME_EXTENTS | grep -q ' = '; }

wm_is_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts a window manager, for what only one can do: frames, the close command, Alt+F4.
start_wm() {
    openbox --sm-disable >"$x11_dir/wm.log" 2>&1 &
    wm_pid=$!
    wait_until 20 wm_is_running || fail "the window manager did not start: $(cat "$x11_dir/wm.log")"
}

# focus_box_holding TEXT: moves the focus backwards through the window to the memo that holds
# exactly TEXT; a button copies nothing and costs one short wait.
focus_box_holding() {
    local stop
    for stop in {1..16}; do
        if try_copy 3 ctrl+a ctrl+c && [[ $copied == "$1" ]]; then
            return 0
        fi
        keys shift+Tab
    done
    fail "no memo holds $(printf %q "$1")"
}

read_session_bus_address() { read -r DBUS_SESSION_BUS_ADDRESS 2>/dev/null <"$x11_dir/session-bus"; }

accessibility_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}

# Starts a session bus of its own and the accessibility bus (AT-SPI) with a screen reader
# announced, as a desktop with one running has them: a program started afterwards puts its
# controls on that bus, where accessibility_tree.py reads them. After start_x.
start_accessibility_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$x11_dir/session-bus" \
        >"$x11_dir/session-bus.log" 2>&1 &
    session_bus_pid=$!
    wait_until 20 read_session_bus_address ||
        fail "the session bus did not start: $(cat "$x11_dir/session-bus.log")"
    # Qt otherwise asks the bus whether accessibility is on and, in about one start in five,
    # never registers the window there; a screen reader's desktop answers yes in any case.
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1 \
        >"$x11_dir/accessibility-bus.log" 2>&1 &
    accessibility_bus_pid=$!
    wait_until 20 accessibility_bus_answers ||
        fail "the accessibility bus did not start: $(cat "$x11_dir/accessibility-bus.log")"
}
