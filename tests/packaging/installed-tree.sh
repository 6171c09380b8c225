# Installs the build into a fresh folder as a package would lay it out under /usr, and checks
# that what a desktop looks up there fits together: the menu entry names a program and an icon
# that are installed, the software-centre entry names that menu entry and program.
# Usage: installed-tree.sh BUILD_DIR WORK_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1 root=$2 source=$3 version=$4
readonly ID=io.github.kamasutra_chiffre.KamasutraChiffre
# The window that breaks the cipher.
readonly CRACK_ID=io.github.kamasutra_chiffre.Knacken

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$root"
mkdir -p "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
cd "$root"

expected=$(printf '%s\n' usr/bin/kamasutra-chiffre usr/bin/kamasutra usr/bin/kamasutra-knacken \
    usr/share/man/man1/kamasutra.1.gz usr/share/bash-completion/completions/kamasutra \
    usr/share/man/de/man1/kamasutra.1.gz \
    "usr/share/applications/$ID.desktop" \
    "usr/share/metainfo/$ID.metainfo.xml" \
    usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$ID.png \
    "usr/share/icons/hicolor/scalable/apps/$ID.svg" \
    "usr/share/applications/$CRACK_ID.desktop" \
    "usr/share/metainfo/$CRACK_ID.metainfo.xml" \
    usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$CRACK_ID.png \
    "usr/share/icons/hicolor/scalable/apps/$CRACK_ID.svg" \
    usr/share/man/man1/kamasutra-chiffre.1.gz usr/share/man/de/man1/kamasutra-chiffre.1.gz \
    usr/share/kamasutra-chiffre/translations/kamasutra-chiffre_de.qm \
    usr/share/man/man1/kamasutra-knacken.1.gz usr/share/man/de/man1/kamasutra-knacken.1.gz \
    usr/share/doc/kamasutra-chiffre/copyright \
    usr/share/lintian/overrides/kamasutra-chiffre \
    usr/share/kamasutra-chiffre/german.kclm \
    usr/share/locale/de/LC_MESSAGES/kamasutra.mo | sort)
actual=$(find . -type f -printf '%P\n' | sort)
[[ $actual == "$expected" ]] ||
    fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual") || true)"
[[ -x usr/bin/kamasutra-chiffre ]] || fail "the program is not executable"
[[ -x usr/bin/kamasutra ]] || fail "the command-line program is not executable"
for page in kamasutra kamasutra-chiffre kamasutra-knacken; do
    man -l usr/share/man/man1/$page.1.gz 2>/dev/null | grep -q "^NAME" ||
        fail "the manual page of $page does not read"
    man -l usr/share/man/de/man1/$page.1.gz 2>/dev/null | grep -q "^BEZEICHNUNG" ||
        fail "the German manual page of $page does not read"
done
# The installed programs find their German messages beside them.
LANGUAGE=de LC_ALL=C.UTF-8 usr/bin/kamasutra --help | grep -q "^Aufruf: kamasutra" ||
    fail "the installed program does not speak German"
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 usr/bin/kamasutra-chiffre --help |
    grep -q "^Aufruf: kamasutra-chiffre \[Optionen\]" ||
    fail "the installed window program does not speak German"

# Each window's menu entry names its installed program and icon, and its software-centre entry
# that menu entry and program.
check_entry() {
    local id=$1 name=$2
    local desktop=usr/share/applications/$id.desktop metainfo=usr/share/metainfo/$id.metainfo.xml
    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [[ $(entry Name) == "$name" ]] || fail "$id is named \"$(entry Name)\""
    local exec_line program icon size png
    exec_line=$(entry Exec)
    program=${exec_line%% *}
    [[ -x usr/bin/$program ]] || fail "Exec=$exec_line names no installed program"
    icon=$(entry Icon)
    for size in 32 48 64 128 256; do
        png=usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
        [[ -f $png ]] || fail "Icon=$icon has no ${size}x${size} image"
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            fail "$png is not a $size x $size PNG: $(file -b "$png")"
    done
    file -b "usr/share/icons/hicolor/scalable/apps/$icon.svg" | grep -q "SVG" ||
        fail "Icon=$icon has no scalable image"
    grep -qx "Categories=Education;Utility;" "$desktop" || fail "categories: $(entry Categories)"

    local launchable binary newest license
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [[ $launchable == "$id.desktop" ]] || fail "the metainfo launches \"$launchable\""
    binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [[ $binary == "$program" ]] ||
        fail "the metainfo provides \"$binary\", the menu starts \"$program\""
    newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
    [[ $newest == "$version" ]] ||
        fail "newest release in the metainfo is $newest, the build is $version"
    license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
    [[ $license == MIT ]] ||
        fail "the metainfo gives the licence as \"$license\", the project's is MIT"
    desktop-file-validate "$desktop"
}
check_entry "$ID" "Kamasutra-Chiffre"
check_entry "$CRACK_ID" "Kamasutra-Chiffre knacken"
# The attack's window answers --version without a display.
usr/bin/kamasutra-knacken --version | grep -qx "kamasutra-knacken $version" ||
    fail "kamasutra-knacken --version: $(usr/bin/kamasutra-knacken --version 2>&1)"

cmp -s usr/share/doc/kamasutra-chiffre/copyright "$source/packaging/copyright" ||
    fail "the installed copyright file is not packaging/copyright"
# The letter model is derived from the German texts of these packages: its stanza lists each
# with its licence, and names those left out for theirs as left out, not in that list.
model_stanza=$(sed -n '/^Files: usr\/share\/kamasutra-chiffre\/german.kclm$/,/^$/p' \
    usr/share/doc/kamasutra-chiffre/copyright)
for package in fortunes-de debian-reference-de developers-reference-de debian-edu-doc-de \
    maint-guide-de debian-paketmanagement-buch libreoffice-help-de manpages-de; do
    grep -q "^ *$package " <<<"$model_stanza" ||
        fail "the copyright file's stanza of the letter model does not name $package"
done
grep -q "@zxcvbn-ts/language-de" <<<"$model_stanza" ||
    fail "the copyright file's stanza of the letter model does not name the word lists"
for package in gimp-help-de debian-faq-de; do
    ! grep -q "^ *$package " <<<"$model_stanza" ||
        fail "the copyright file lists $package among the letter model's sources"
    grep -q "($package)" <<<"$model_stanza" ||
        fail "the copyright file does not say that $package is left out of the letter model"
done

# The project has no web site, bug tracker or hosted picture: nothing installed names one. The
# addresses allowed name the copyright file's format and the icon's XML namespace.
addresses=$(grep -rIoh 'https\?://[^"<> ]*' . | grep -vxF \
    -e https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/ \
    -e http://www.w3.org/2000/svg || true)
[[ -z $addresses ]] || fail "installed files name addresses:"$'\n'"$addresses"

appstreamcli validate-tree --no-net "$root"
