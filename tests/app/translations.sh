# Every text the window program writes on the command line has its German, and the German
# catalogue holds no text the sources no longer use: lupdate, run on the sources, leaves
# app/translations/kamasutra-chiffre_de.ts as it is. The same for another folder's catalogue.
# Usage: translations.sh SOURCE_DIR LUPDATE WORK_DIR [FOLDER CATALOGUE]
set -euo pipefail

source_dir=$1 lupdate=$2 work=$3
folder=${4:-app}
name=${5:-kamasutra-chiffre_de.ts}

rm -rf "$work"
mkdir -p "$work"
catalogue=$source_dir/$folder/translations/$name
cp "$catalogue" "$work/updated.ts"
"$lupdate" -silent -locations none -no-obsolete -source-language en -target-language de \
    "$source_dir/$folder"/*.cpp "$source_dir/$folder"/*.h -ts "$work/updated.ts" >"$work/lupdate.log" 2>&1 ||
    { cat "$work/lupdate.log" >&2; exit 1; }
if ! cmp -s "$catalogue" "$work/updated.ts"; then
    echo "FAIL: $folder/translations/$name is not the sources' (run lupdate as" \
        "this test does, then give each unfinished text its German):" >&2
    diff "$catalogue" "$work/updated.ts" >&2 || true
    exit 1
fi
echo "$folder's German: complete"
