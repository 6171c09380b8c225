# The program speaks German where the locale asks for it and English otherwise, every message of
# its sources has its German, and what the cipher writes is the same in every locale.
# Usage: messages.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail

program=$1 source_dir=$2 work=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"

# The reasons the model's library gives (ModelFileError) are translated where the program shows
# them.
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ --keyword=Plural:1,2 \
    --keyword=ModelFileError:1 -o "$work/kamasutra.pot" "$source_dir"/cli/*.cpp \
    "$source_dir"/attack/*.cpp
msgcmp "$source_dir/cli/po/de.po" "$work/kamasutra.pot" 2>"$work/untranslated" ||
    fail "messages without German:"$'\n'"$(cat "$work/untranslated")"

locale -a | grep -qix 'de_DE\.utf-\?8' || fail "no locale de_DE.UTF-8: run scripts/install-deps"

# run_in LOCALE COMMAND...: the program run in that locale alone.
run_in() {
    local locale=$1
    shift
    env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE LANG="$locale" "$program" "$@"
}

text=$work/brief.txt
printf 'Die Einladung gilt für 2 Personen. Größe 1795!\n' >"$text"

# expect LOCALE STATUS "STDERR" COMMAND...
expect() {
    local locale=$1 status=$2 message=$3 code=0
    shift 3
    run_in "$locale" "$@" >"$work/out" 2>"$work/err" || code=$?
    [[ $code -eq $status ]] || fail "$locale $* ended with $code, not $status"
    [[ $(cat "$work/err") == "$message" ]] ||
        fail "$locale $* wrote \"$(cat "$work/err")\", not \"$message\""
}

expect de_DE.UTF-8 2 "kamasutra: --groups: 0 ist keine ganze Zahl von 1 bis 18446744073709551615
Geben Sie „kamasutra clean --help“ ein, um weitere Informationen zu erhalten." \
    clean --groups 0 "$text"
expect C 2 "kamasutra: --groups: 0 is not a whole number from 1 to 18446744073709551615
Try 'kamasutra clean --help' for more information." clean --groups 0 "$text"
expect de_DE.UTF-8 2 "kamasutra: Schlüssel: keine Permutation von A-Z: fehlend: J; keine Buchstaben: Leerzeichen
Geben Sie „kamasutra encode --help“ ein, um weitere Informationen zu erhalten." \
    encode -k "ABCDEFGHI KLMN OPQRSTUVWXYZ" "$text"
expect de_DE.UTF-8 2 "kamasutra: --crib: „!“ enthält keine Buchstaben
Geben Sie „kamasutra solve --help“ ein, um weitere Informationen zu erhalten." \
    solve --crib ! "$text"
expect de_DE.UTF-8 1 "kamasutra: $work/fehlt.txt: Datei oder Verzeichnis nicht gefunden" \
    clean "$work/fehlt.txt"
# A damaged model file, in a prefix of its own beside the catalogues.
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/kamasutra-chiffre"
cp "$program" "$prefix/bin/kamasutra"
ln -s "$(cd "$(dirname "$program")/../share/locale" && pwd)" "$prefix/share/locale"
damaged=$prefix/share/kamasutra-chiffre/german.kclm
head -c 1000 "$(dirname "$program")/../share/kamasutra-chiffre/german.kclm" >"$damaged"
program=$prefix/bin/kamasutra expect de_DE.UTF-8 1 "kamasutra: $damaged: abgeschnitten" solve "$text"
program=$prefix/bin/kamasutra expect C 1 "kamasutra: $damaged: truncated" solve "$text"
cp "$text" "$work/self.txt"
code=0
run_in de_DE.UTF-8 clean - <"$work/self.txt" >>"$work/self.txt" 2>"$work/err" || code=$?
[[ $code -eq 1 && $(cat "$work/err") == "kamasutra: Standardeingabe: Eingabedatei ist Ausgabedatei" ]] ||
    fail "reading the output in German: $code, \"$(cat "$work/err")\""

for locale in de_DE.UTF-8 C.UTF-8 C; do
    help=$(run_in "$locale" --help)
    case $locale in
    de_DE.UTF-8) [[ $help == *"Aufruf: kamasutra"*"Befehle:"*"Rückgabewert: 0 erledigt"* ]] ;;
    *) [[ $help == *"Usage: kamasutra"*"Commands:"*"Exit status: 0 done"* ]] ;;
    esac || fail "the help in $locale:"$'\n'"$help"
done
# Every command's help lays out its parts alike in both languages: one blank line between them.
for command in clean key encode decode blocks solve analyse; do
    for locale in de_DE.UTF-8 C; do
        run_in "$locale" "$command" --help | awk 'prev == "" && $0 == "" && NR > 1 { bad = 1 }
            { prev = $0 } END { exit bad }' ||
            fail "$command --help in $locale has two blank lines in a row"
    done
done
run_in de_DE.UTF-8 analyse "$text" | grep -q "^Bst\.  Anzahl    Text Deutsch$" ||
    fail "analyse's headings are not German"
run_in C analyse "$text" | grep -q "^letter  count   text  German$" ||
    fail "analyse's headings are not English"

# What the cipher writes is the same in German and English.
same() {
    local german english
    german=$(run_in de_DE.UTF-8 "$@" | od -c)
    english=$(run_in C "$@" | od -c)
    [[ $german == "$english" ]] || fail "$* writes differently in German"
}
key=QWERTYUIOPASDFGHJKLZXCVBNM
same clean "$text"
same clean --groups 2 "$text"
same encode -k "$key" "$text"
same encode --preserve -k "$key" "$text"
same blocks "$text"
same key --seed 5
same analyse --json "$text"
# Restarts few enough to end before the clock, so that both runs search alike.
same solve --json --seed 7 --restarts 2 --time 600 "$text"
[[ $(run_in de_DE.UTF-8 analyse "$text" | grep '^[A-Z]  ') == "$(run_in C analyse "$text" | grep '^[A-Z]  ')" ]] ||
    fail "analyse's figures differ in German"
echo "messages: German and English as expected"
