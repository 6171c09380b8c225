# What a screen reader finds of the window on the accessibility bus: every control with the role
# it expects and a name of its own, the status bar with its eight panels in order, and letter
# cells left empty by a short key with empty names. What tells alike controls apart is there too:
# the box that each "Fünfer-Blöcke" button belongs to, the buttons Enter may press, and the row
# and column of each letter cell.
# Usage: accessibility.sh PROGRAM
source "$(dirname "$0")/x11.sh"
APP=${1:?usage: accessibility.sh PROGRAM}
TREE=$(dirname "$0")/accessibility_tree.py
readonly TREE

# The window's controls as the bus shows them, with the 26 letter cells' names as given.
window_tree() {
    cat <<TREE
frame "$MAIN_TITLE"
  panel "Kamasutra-Chiffre"
    label "Kamasutra-Chiffre"
    panel "Eingabeseite für Texte"
      text "Eingabetext"
      push button "Fünfer-Blöcke" description "Eingabetext" [default]
      push button "Eingabetext bereinigen" [default]
      push button "Aktuellen Text löschen"
    panel "Ausgabeseite für Texte"
      text "Ausgabetext"
      push button "Fünfer-Blöcke" description "Ausgabetext" [default]
    panel "Eingabeseite für den Key und die Programmsteuerung"
      panel "Programmsteuerung"
        push button "Schließen"
        push button "neue Permutation des Alphabets"
        push button "Aktuelles Alphabet verwenden"
        push button "Encode"
        push button "Wiederholen"
        panel "Arbeitsrichtung"
          radio button "Encode (Verschlüsseln)"
          radio button "Decode (Entschlüsseln)"
      text "Key Block oben"
      text "Key Block unten"
      text "Zeichenzahl Eingabetext breinigt:"
      label "Zeichenzahl Eingabetext breinigt:"
TREE
    local names=("$@") k half
    for k in {0..25}; do
        half=oben
        ((k < 13)) || half=unten
        echo "      label \"${names[k]}\" description \"Block $half, Spalte $((k % 13 + 1))\""
    done
    cat <<TREE
  status bar "Statuszeile"
    label "Länge des aktuellen Eingabetextes:"
    label ""
    label "Chiffrieren/Dechiffrieren:"
    label "Chiffrieren"
    label "Block oben"
    label ""
    label "Block unten"
    label ""
TREE
}

tree_is() { [[ $("$TREE" "$MAIN_TITLE" 2>/dev/null) == "$1" ]]; }

# expect_tree WHAT EXPECTED: waits for the bus to show EXPECTED; fails with the difference.
expect_tree() {
    wait_until 10 tree_is "$2" && return 0
    fail "$1: the accessibility bus shows otherwise:"$'\n'"$(diff -u <(printf '%s\n' "$2") \
        <("$TREE" "$MAIN_TITLE" 2>&1) | tail -n +3)"
}

start_x
start_accessibility_bus
start_app
expect_tree "at start" "$(window_tree {A..Z})"

# A short key leaves 23 cells empty; each reads an empty name, not the title of its group.
# Memo1 has the focus: Edit3, Edit2, Edit1 lie behind it.
keys shift+Tab shift+Tab shift+Tab Home shift+End BackSpace
type_text abc
keys Tab Home shift+End BackSpace
# Edit1, RadioGroup1, "Wiederholen", "Aktuelles Alphabet verwenden".
keys shift+Tab shift+Tab shift+Tab shift+Tab Return
empty=()
for _ in {1..23}; do empty+=(""); done
expect_tree "after the short key ABC was taken" "$(window_tree A B C "${empty[@]}")"
keys alt+c
expect_exit 0 "Alt+C"
