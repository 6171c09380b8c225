# Builds the Debian package from the build, unpacks it into a fresh folder and starts the
# unpacked program in an X server of its own, as a user would after installing it.
# Usage: deb-package.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail

build=$1 work=$2 version=$3
readonly TITLE="Kamasutra-Chiffre - ROT 13 durch Permutationen des Alphabets"
readonly ID=io.github.kamasutra_chiffre.KamasutraChiffre
readonly CRACK_TITLE="Kamasutra-Chiffre knacken"
readonly CRACK_ID=io.github.kamasutra_chiffre.Knacken

xvfb_pid=
app_pid=
crack_pid=
cleanup() {
    [[ -z $app_pid ]] || kill "$app_pid" 2>/dev/null || true
    [[ -z $crack_pid ]] || kill "$crack_pid" 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    [[ ! -s $work/app.log ]] || { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_until() {
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.05
    done
}

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == kamasutra-chiffre ]] || fail "package name $(field Package)"
[[ $(field Version) == "$version" ]] || fail "version $(field Version), the build is $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture $(field Architecture)"

# The project has no web site to name.
[[ -z $(field Homepage) ]] || fail "the package names a homepage: $(field Homepage)"

# Debian's checks of a package. Each tag it accepts stands, with the reason, in the overrides
# file the package installs (packaging/lintian-overrides); any other tag, down to the pedantic
# ones, and any override that no longer matches, fails here.
lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" \
    >"$work/lintian.log" 2>&1 || fail "lintian:"$'\n'"$(cat "$work/lintian.log")"

# Every package in Depends, without its version.
depends=" $(field Depends | sed 's/([^)]*)//g; s/[,|]/ /g') "
[[ $depends == *" fonts-liberation "* ]] || fail "Depends lacks the fonts the window asks for:$depends"
[[ $depends == *" qt6-translations-l10n "* ]] ||
    fail "Depends lacks Qt's translations, which the text boxes' menus speak:$depends"
[[ " $(field Recommends) " == *" libc-l10n "* ]] ||
    fail "Recommends lacks the C library's translations, the system's reasons in German"

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep . &&
    fail "the package puts files outside /usr"

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/kamasutra-chiffre
cli=$root/usr/bin/kamasutra
crack=$root/usr/bin/kamasutra-knacken
for binary in "$program" "$cli" "$crack"; do
    [[ -x $binary ]] || fail "no $(basename "$binary") in the package"
    file -b "$binary" | grep -q ", stripped" || fail "$(basename "$binary") is not stripped"
    ! readelf -d "$binary" | grep -qE 'RPATH|RUNPATH' || fail "$(basename "$binary") carries a library path"
done
[[ -f $root/usr/share/man/man1/kamasutra.1.gz ]] || fail "no manual page for kamasutra"
for page in man1 de/man1; do
    [[ -f $root/usr/share/man/$page/kamasutra-chiffre.1.gz ]] ||
        fail "no manual page for kamasutra-chiffre in $page"
done
[[ -f $root/usr/share/bash-completion/completions/kamasutra ]] || fail "no bash completion for kamasutra"
[[ -f $root/usr/share/locale/de/LC_MESSAGES/kamasutra.mo ]] || fail "no German messages for kamasutra"
[[ -f $root/usr/share/man/man1/kamasutra-knacken.1.gz ]] || fail "no manual page for kamasutra-knacken"
[[ -f $root/usr/share/applications/$CRACK_ID.desktop ]] || fail "no menu entry for kamasutra-knacken"

# Every library the program links comes from a package that Depends names.
owner() {
    local path
    for path in "$1" "$(realpath "$1")" "${1#/usr}" "/usr$1"; do
        dpkg-query -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
    done
    return 1
}
for binary in "$program" "$cli" "$crack"; do
    for library in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib && $2 == "=>" {print $3; exit}')
        [[ -n $path ]] || fail "$library is not installed here"
        package=$(owner "$path") || fail "no package owns $path"
        [[ $depends == *" $package "* ]] || fail "Depends lacks $package, which holds $library"
    done
done

# The unpacked command-line program, without anything from the build around it: a key drawn,
# a text encoded with it and decoded back, a bad key refused, a cipher text solved.
run_cli() { env -i PATH=/usr/bin:/bin HOME="$work/home" "$cli" "$@"; }
mkdir -p "$work/home"
run_cli key >"$work/key.txt" || fail "kamasutra key failed"
encoded=$(printf 'Größe 2x\n' | run_cli encode -K "$work/key.txt") || fail "kamasutra encode failed"
decoded=$(printf '%s\n' "$encoded" | run_cli decode -K "$work/key.txt") || fail "kamasutra decode failed"
[[ $decoded == GROESZEZWEIX ]] || fail "encoded and decoded back: \"$decoded\""
[[ $encoded != "$decoded" ]] || fail "the drawn key left the text as it was"
code=0
run_cli encode -k ABC </dev/null 2>"$work/cli.err" || code=$?
[[ $code -eq 2 ]] || fail "a bad key ended kamasutra with $code, not 2"
grep -q "^kamasutra: key: not a permutation of A-Z" "$work/cli.err" ||
    fail "a bad key was reported as: $(cat "$work/cli.err")"
# solve finds the letter model the package installs beside it, and breaks a German text.
hegel='Auf den leeren Seiten der Geschichte sind die glücklichsten Tage der Menschheit verzeichnet'
solved=$(printf '%s\n' "$hegel" | run_cli encode -K "$work/key.txt" |
    run_cli solve --seed 1 --restarts 40 | sed -n 4p) || fail "kamasutra solve failed"
[[ $solved == AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNET ]] ||
    fail "kamasutra solve found \"$solved\""

# The unpacked window program on the command line: its help in German, found beside it, and
# without a display one line and status 1.
run_app() { env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=de_DE.UTF-8 "$program" "$@"; }
run_app --help | grep -qx "Aufruf: kamasutra-chiffre \[Optionen\]" ||
    fail "kamasutra-chiffre --help is not German under de_DE.UTF-8: $(run_app --help 2>&1)"
code=0
run_app 2>"$work/app.err" || code=$?
[[ $code -eq 1 ]] || fail "without a display kamasutra-chiffre ended with $code, not 1"
[[ $(cat "$work/app.err") == "kamasutra-chiffre: die Anzeige lässt sich nicht öffnen (DISPLAY ist nicht gesetzt)" ]] ||
    fail "without a display kamasutra-chiffre wrote: $(cat "$work/app.err")"

# The unpacked program in an X server of its own, without anything from the build around it.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read_display() { read -r display <"$work/display" 2>/dev/null; }
wait_until 20 read_display || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$display" \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The visible window titled $1, or showing a file under that title ("NAME – $1").
window_titled() {
    local id name
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null)
        [[ $name == "$1" || $name == *" – $1" ]] && echo "$id" && return 0
    done
    return 1
}
export DISPLAY=":$display"

# The menu entry of $2 finds the running window $1 by its class, and the window carries the icon.
check_window() {
    local wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$2.desktop")
    xprop -id "$1" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "StartupWMClass=$wm_class, but the window has $(xprop -id "$1" WM_CLASS)"
    xprop -id "$1" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has no 32 x 32 icon"
}

# Presses the keys $2 in window $1 and waits for the program whose process the variable named
# $3 holds to end, with status 0.
close_with() {
    local -n pid=$3
    xdotool windowfocus --sync "$1"
    xdotool key "$2"
    app_exited() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until 10 app_exited || fail "the program still runs after $2"
    local code=0
    wait "$pid" || code=$?
    pid=
    [[ $code -eq 0 ]] || fail "the program ended with exit code $code"
}

wait_until 20 window_titled "$TITLE" >/dev/null || fail "no window titled \"$TITLE\" appeared"
window=$(window_titled "$TITLE")
check_window "$window" "$ID"
# "Schließen" through its access key ends the program.
close_with "$window" alt+c app_pid

# The attack's window, unpacked, opens the cipher text it is given.
printf '%s\n' "$hegel" | run_cli encode --preserve -K "$work/key.txt" >"$work/cipher.txt" ||
    fail "kamasutra encode --preserve failed"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$display" \
    "$crack" "$work/cipher.txt" >"$work/app.log" 2>&1 &
crack_pid=$!
wait_until 20 window_titled "$CRACK_TITLE" >/dev/null ||
    fail "no window titled \"$CRACK_TITLE\" appeared"
window=$(window_titled "$CRACK_TITLE")
[[ $(xdotool getwindowname "$window") == "cipher.txt – $CRACK_TITLE" ]] ||
    fail "the window took no FILE: its title is \"$(xdotool getwindowname "$window")\""
check_window "$window" "$CRACK_ID"
close_with "$window" ctrl+q crack_pid
echo "package: $deb"
