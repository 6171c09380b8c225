# bench/keep-run keeps each whole run apart under bench/runs/DATE/, writes its table in Markdown,
# names the commits since the run before, and puts the table into bench/README.md between the
# markers, in place of the one there.
# Usage: keep-run.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=$1 work=$2
keep_run=$source_dir/bench/keep-run

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
tree=$work/tree
mkdir -p "$tree/bench"
begin='<!-- The last whole run: written by make bench (bench/keep-run), not by hand. -->'
end='<!-- End of the last whole run. -->'
printf '%s\n' '# Benchmarks' '' 'Before.' "$begin" 'an old table' "$end" 'After.' >"$tree/bench/README.md"

export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.org
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" commit -q -m "The first state"

results=$work/results.tsv load=$work/load.txt
printf 'core: Substitute, 100 MB\t12.7 GB/s\tmemcpy 11.9 GB/s\t1.07x\t≥ 4 GB/s\tmet\n' >"$results"
printf 'a | b\t1 ms\t\t\t\t\n' >>"$results"
printf '%s\n' '2026-12-25T13:35:00Z core_benchmarks 1.50 1.20 1.00' \
    '2026-12-25T13:56:00Z end 14.20 12.00 9.00' >"$load"

"$keep_run" "$tree" "$results" "$load" "GNU 12.2.0" >/dev/null
run=$tree/bench/runs/2026-12-25
cmp -s "$results" "$run/results.tsv" || fail "the result rows are not kept as written"
cmp -s "$load" "$run/load.txt" || fail "the load is not kept as noted"
expected_table='| figure | ours | limit | ratio | target | verdict |
|---|---|---|---|---|---|
| core: Substitute, 100 MB | 12.7 GB/s | memcpy 11.9 GB/s | 1.07x | ≥ 4 GB/s | met |
| a \| b | 1 ms |  |  |  |  |'
[[ $(cat "$run/table.md") == "$expected_table" ]] || fail "table.md is"$'\n'"$(cat "$run/table.md")"
grep -qx '# Whole run of 2026-12-25, 13:35 to 13:56 UTC' "$run/README.md" ||
    fail "the run's README does not name its time: $(head -n 1 "$run/README.md")"
grep -qx "Commit: \`$(git -C "$tree" rev-parse --short HEAD)\`" "$run/README.md" ||
    fail "the run's README does not name the commit"
grep -qx 'No run before it to compare with.' "$run/README.md" || fail "a first run names changes"
grep -q 'core_benchmarks 1.50, end 14.20' "$run/README.md" || fail "the load is not in the README"

expected_readme="# Benchmarks

Before.
$begin

The last whole run, [2026-12-25](runs/2026-12-25/) (2026-12-25, 13:35 to 13:56 UTC, load average 1.50-14.20):

$expected_table

$end
After."
[[ $(cat "$tree/bench/README.md") == "$expected_readme" ]] ||
    fail "bench/README.md is"$'\n'"$(cat "$tree/bench/README.md")"

# A second run of the day, after a commit: kept beside the first, its table in place of the
# first's, the commit named. A folder of notes alone, later by its name, is not the run before.
mkdir -p "$tree/bench/runs/2026-12-25-notes"
echo notes >"$tree/bench/runs/2026-12-25-notes/notes.md"
git -C "$tree" add -A
git -C "$tree" commit -q -m "The first run"
echo change >"$tree/file"
git -C "$tree" add file
git -C "$tree" commit -q -m "Substitute: a faster table"
"$keep_run" "$tree" "$results" "$load" "GNU 12.2.0" >/dev/null
second=$tree/bench/runs/2026-12-25-2
[[ -f $second/README.md && -f $run/README.md ]] || fail "the second run is not kept apart"
grep -qx -- '- Substitute: a faster table' "$second/README.md" ||
    fail "the second run does not name the commit since the first:"$'\n'"$(cat "$second/README.md")"
grep -q '^Commits since the run before, 2026-12-25 (.*, 1 in all):$' "$second/README.md" ||
    fail "the second run does not count the program's commits since the first"
! grep -q -- '- The first run' "$second/README.md" || fail "the commit that kept a run is named"
[[ $(grep -c '^| figure |' "$tree/bench/README.md") -eq 1 ]] || fail "bench/README.md has two tables"
grep -qF '[2026-12-25-2](runs/2026-12-25-2/)' "$tree/bench/README.md" ||
    fail "bench/README.md does not point to the second run"

# Without the markers the run is kept, and the missing markers are an error.
printf '# Benchmarks\n' >"$tree/bench/README.md"
if message=$("$keep_run" "$tree" "$results" "$load" "GNU 12.2.0" 2>&1); then
    fail "a README without markers was taken"
fi
[[ $message == *"no marker lines"* ]] || fail "the missing markers are reported as: $message"
[[ -f $tree/bench/runs/2026-12-25-3/table.md ]] || fail "the run is not kept without the markers"
echo "keep-run: every run kept apart, its table in the README"
