# The window programs' command line: the help and the version without a display, German under a
# German locale, a wrong option or an argument too many refused, a display that cannot be opened
# reported in one line, and Qt's options passed on to the window. Each program named is run
# through the same cases; what differs between them stands in the table of describe_program.
# Usage: command-line.sh VERSION PROGRAM...
source "$(dirname "$0")/x11.sh"
version=${1:?usage: command-line.sh VERSION PROGRAM...}
shift
(($# > 0)) || { echo "usage: command-line.sh VERSION PROGRAM..." >&2; exit 2; }

# A display number nothing listens on.
unused=4000
while [[ -e /tmp/.X11-unix/X$unused || -e /tmp/.X$unused-lock ]]; do ((++unused)); done

# without_display LOCALE [VAR=VALUE...] -- ARGUMENTS...: the program in that locale, with no
# display and no window system chosen unless the variables give one.
without_display() {
    local locale=$1
    shift
    local variables=()
    while [[ $1 != -- ]]; do variables+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u LANGUAGE \
        -u LC_ALL -u LC_MESSAGES LANG="$locale" "${variables[@]}" "$APP" "$@"
}

# expect_run NAME STATUS LOCALE "STDOUT LINES" "STDERR" [VAR=VALUE...] -- ARGUMENTS...: the
# program ends with STATUS, its output holds each of the lines (none for ""), and it writes
# exactly STDERR on standard error.
expect_run() {
    local name=$1 status=$2 locale=$3 lines=$4 errors=$5 code=0 line
    shift 5
    without_display "$locale" "$@" >"$x11_dir/out" 2>"$x11_dir/err" || code=$?
    expect_eq "$program $name: exit status" "$status" "$code"
    expect_eq "$program $name: standard error" "$errors" "$(cat "$x11_dir/err")"
    if [[ -z $lines ]]; then
        expect_eq "$program $name: standard output" "" "$(cat "$x11_dir/out")"
    fi
    while IFS= read -r line; do
        [[ -z $line ]] || grep -qxF -- "$line" "$x11_dir/out" ||
            fail "$program $name: no line \"$line\" in:"$'\n'"$(cat "$x11_dir/out")"
    done <<<"$lines"
}

# describe_program NAME: what tells the program apart. Its help's usage and its list in English
# (HELP) and German (HILFE); the arguments it takes (ARGUMENTS), the first it refuses after them
# (REFUSED); the window's title and the keys that close it.
describe_program() {
    local list="Options:
  -h, --help     Describe the program and its options
  -v, --version  Write the program's version"
    local liste="Optionen:
  -h, --help     Das Programm und seine Optionen beschreiben
  -v, --version  Die Version des Programms schreiben"
    case $1 in
    kamasutra-chiffre)
        HELP="Usage: kamasutra-chiffre [options]"$'\n'"$list"
        HILFE="Aufruf: kamasutra-chiffre [Optionen]"$'\n'"$liste"
        ARGUMENTS=() REFUSED=kapitel.txt
        TITLE=$MAIN_TITLE CLOSE=alt+c
        ;;
    kamasutra-knacken)
        HELP="Usage: kamasutra-knacken [options] [FILE]"$'\n'"$list"$'\n'"  FILE           A cipher text to open."
        HILFE="Aufruf: kamasutra-knacken [Optionen] [DATEI]"$'\n'"$liste"$'\n'"  DATEI          Ein Geheimtext, der geöffnet wird."
        ARGUMENTS=(kapitel.txt) REFUSED=anhang.txt
        TITLE="Kamasutra-Chiffre knacken" CLOSE=ctrl+q
        ;;
    *) fail "no description of the program $1" ;;
    esac
}

# check_program PATH: the program's command line through every case.
check_program() {
    APP=$1
    program=$(basename "$APP")
    describe_program "$program"
    TRY="Try '$program --help' for more information."
    VERSUCH="Geben Sie „$program --help“ ein, um weitere Informationen zu erhalten."
    CANNOT="$program: cannot open the display"

    expect_run "--help" 0 C "$HELP" "" -- --help
    expect_run "-h" 0 C "$HELP" "" -- -h
    expect_run "--help in German" 0 de_DE.UTF-8 "$HILFE" "" -- --help
    expect_run "--help after Qt's options" 0 C "$HELP" "" \
        -- -platform offscreen -style=fusion --help
    expect_run "--version" 0 C "$program $version" "" -- --version
    expect_run "-v in German" 0 de_DE.UTF-8 "$program $version" "" -- -v
    expect_run "an unknown option" 2 C "" "$program: --frob: no such option"$'\n'"$TRY" -- --frob
    expect_run "an unknown option in German" 2 de_DE.UTF-8 "" \
        "$program: -frob: keine solche Option"$'\n'"$VERSUCH" -- -frob=1
    expect_run "an argument too many" 2 C "" \
        "$program: $REFUSED: not understood"$'\n'"$TRY" -- "${ARGUMENTS[@]}" "$REFUSED"
    expect_run "no display" 1 C "" "$CANNOT (DISPLAY is not set)" --
    expect_run "no display in German" 1 de_DE.UTF-8 "" \
        "$program: die Anzeige lässt sich nicht öffnen (DISPLAY ist nicht gesetzt)" --
    expect_run "no display for the arguments taken" 1 C "" "$CANNOT (DISPLAY is not set)" \
        -- "${ARGUMENTS[@]}"
    expect_run "an empty DISPLAY" 1 C "" "$CANNOT (DISPLAY is not set)" DISPLAY= --
    expect_run "no X server at DISPLAY" 1 C "" "$CANNOT (no X server answers at :$unused)" \
        DISPLAY=":$unused" --
    expect_run "no X server at -display" 1 C "" "$CANNOT (no X server answers at :$unused)" \
        -- -display ":$unused"
    expect_run "-platform xcb before the environment's choice" 1 C "" \
        "$CANNOT (DISPLAY is not set)" QT_QPA_PLATFORM=offscreen -- -platform xcb
    expect_run "Wayland" 1 C "" "$CANNOT (the window system wayland does not start)" \
        QT_QPA_PLATFORM=wayland --
    expect_run "an unknown window system" 1 C "" "$CANNOT (the window system nowhere does not start)" \
        -- -platform nowhere

    code=0
    without_display C -- --help >/dev/full 2>"$x11_dir/err" || code=$?
    expect_eq "--help to a full disk: exit status" 1 "$code"
    expect_eq "--help to a full disk: standard error" \
        "$program: standard output: No space left on device" "$(cat "$x11_dir/err")"

    # Qt's options reach the window: the X display from -display, the instance name in the
    # window's class from -name.
    [[ -n $xvfb_pid ]] || start_x
    env -u DISPLAY "$APP" -display "$DISPLAY" -name kc-command-line >"$x11_dir/app.log" 2>&1 &
    app_pid=$!
    wait_until 20 has_window "$TITLE" || fail "no window titled \"$TITLE\" appeared"
    main_window=$(window_named "$TITLE")
    xprop -id "$main_window" WM_CLASS | grep -q '"kc-command-line"' ||
        fail "-name did not reach the window: $(xprop -id "$main_window" WM_CLASS)"
    focus_window "$main_window"
    keys "$CLOSE"
    expect_exit 0 "$CLOSE"
    echo "$program's command line: as expected"
}

for path in "$@"; do check_program "$path"; done
