# The built program's output failures, which only a real process meets: a full disk, a closed
# standard output, a reader that goes away.
# Usage: output-failures.sh PROGRAM WORK_DIR
set -euo pipefail

program=$1 work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
text=$work/text.txt
printf 'Größe 2x, Jäger 07\n' >"$text"

# expect STATUS MESSAGE COMMAND...: the command ends with STATUS and writes exactly MESSAGE to
# standard error.
expect() {
    local status=$1 message=$2
    shift 2
    local code=0
    "$@" 2>"$work/err" || code=$?
    [[ $code -eq $status ]] || fail "$* ended with $code, not $status: $(cat "$work/err")"
    [[ $(cat "$work/err") == "$message" ]] || fail "$* wrote \"$(cat "$work/err")\", not \"$message\""
}

full="kamasutra: standard output: No space left on device"
expect 1 "$full" "$program" clean "$text" >/dev/full
expect 1 "$full" "$program" encode --preserve -k ABCDEFGHIJKLMNOPQRSTUVWXYZ "$text" >/dev/full
expect 1 "$full" "$program" key >/dev/full
expect 1 "$full" "$program" --help >/dev/full
expect 1 "$full" "$program" solve --time 0.1 "$text" >/dev/full
expect 1 "$full" "$program" solve --lines --time 0.1 "$text" >/dev/full

closed="kamasutra: standard output: Bad file descriptor"
expect 1 "$closed" "$program" clean "$text" >&-
# Nothing to write, and yet the output is checked at the end.
expect 1 "$closed" "$program" clean /dev/null >&-

# A reader that goes away after a little ends the program, quietly; with SIGPIPE ignored (as some
# parents leave it) the failed write ends it the same way.
head -c 5000000 < <(yes 'Auf den leeren Seiten der Geschichte 1795') >"$work/big.txt"
# From a file of several megabytes clean and encode convert on a second thread while they write.
expect 1 "$full" "$program" clean "$work/big.txt" >/dev/full
expect 1 "$full" "$program" encode -k QWERTYUIOPASDFGHJKLZXCVBNM --blocks "$work/big.txt" >/dev/full
# A file that cannot be read is reported where it stands among the others' text.
code=0
"$program" clean "$work/big.txt" "$work/missing.txt" "$text" >"$work/out" 2>&1 || code=$?
[[ $code -eq 1 ]] || fail "clean of a missing file among others ended with $code, not 1"
missing="kamasutra: $work/missing.txt: No such file or directory"
bigEnd=$("$program" clean "$work/big.txt" | tail -c 30)
[[ $(tail -c 200 "$work/out") == *"$bigEnd$missing"$'\n'"GROESZEZWEIXJAEGERNULLSIEBEN" ]] ||
    fail "the message of a missing file is not where the file stands: $(tail -c 200 "$work/out")"
written=$(<"$work/out")
[[ ${written/"$missing"$'\n'/} == "$("$program" clean "$work/big.txt" "$text")" ]] ||
    fail "clean of a missing file among others wrote another text than without it"

# solve streams a long text's decoding, and --lines writes a line at a time.
for command in clean "encode -k QWERTYUIOPASDFGHJKLZXCVBNM" "solve --seed 1 --restarts 5" \
    "solve --lines --time 0.1"; do
    read -r -a words <<<"$command"
    for pipe in default ignored; do
        code=0
        if [[ $pipe == ignored ]]; then
            (trap '' PIPE && "$program" "${words[@]}" "$work/big.txt" 2>"$work/err" |
                head -c 10 >/dev/null) || code=$?
        else
            set +o pipefail
            "$program" "${words[@]}" "$work/big.txt" 2>"$work/err" | head -c 10 >/dev/null
            code=${PIPESTATUS[0]}
            set -o pipefail
        fi
        [[ ! -s $work/err ]] ||
            fail "$command: a closed pipe ($pipe SIGPIPE) was reported: $(cat "$work/err")"
        [[ $code -ne 0 ]] || fail "$command: a closed pipe ($pipe SIGPIPE) ended with status 0"
    done
done
echo "output failures: all as expected"
