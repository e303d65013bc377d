#!/usr/bin/env bash
# A long run over a hostile tree: 2 000 small pictures and 20 large ones in nested folders,
# with links that lead back up the tree, FIFOs and broken files named like pictures, and
# long Chinese names; "-r -j 2" into an output tree. Checks that every entry is accounted
# for in the summary and that nothing but finished outputs is left; prints peak memory.
# Then two runners at once into one output tree ("--overwrite serial", JSON reports), the
# second ended by SIGTERM in the middle: both reports name every picture, no output is
# claimed twice or missing, and nothing but finished outputs is left.
# Usage: bench/soak.sh [WORK_FOLDER]   (needs ImageMagick and /usr/bin/time)
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-$(mktemp -d)}
tree=$work/tree
out=$work/out
rm -rf "$tree" "$out"
mkdir -p "$tree"

bash scripts/build.sh -DZELU_BUILD_TESTS=OFF >/dev/null
runner=$PWD/build/release/cli/zelu-batch

long=$(printf '照%.0s' $(seq 1 78))  # 78 characters, 234 bytes: with "_NN.jpg" near the limit
convert -size 320x240 plasma:green-blue -quality 90 "$work/small.jpg"
convert -size 6000x4000 plasma:red-yellow -attenuate 0.3 +noise Gaussian -quality 92 \
  "$work/large.jpg"
for folder in $(seq 0 19); do
  dir=$tree/d$folder/sub$((folder % 4))
  mkdir -p "$dir"
  for i in $(seq 0 99); do cp "$work/small.jpg" "$dir/p$i.jpg"; done
  cp "$work/large.jpg" "$tree/d$folder/large.jpg"
  cp "$work/small.jpg" "$dir/${long}_$folder.jpg"
  head -c 5000 "$work/small.jpg" >"$dir/truncated.jpg"
  printf 'not a picture' >"$dir/broken.png"
  mkfifo "$dir/fifo.jpg"
  ln -s .. "$dir/up"                   # a link back up the tree
  ln -s ../../d$(((folder + 1) % 20)) "$dir/next"  # a link across it
done

echo "tree: $(find "$tree" -type f | wc -l) files, $(find "$tree" -type p | wc -l) FIFOs," \
  "$(find "$tree" -type l | wc -l) links"
set +e
/usr/bin/time -f "%e s wall, %U s user, %M KiB peak" -o "$work/time" \
  "$runner" run -q -r -j 2 --settings "$work/settings" \
  -c 't=1,Size=0,px=800/0,SaveQty=85' -o "$out" "$tree" 2>"$work/log"
status=$?
set -e
tail -n 1 "$work/log"
echo "exit status $status; $(cat "$work/time")"

# Every file and FIFO of the tree (links followed once) is one picture of the summary.
expected=$(($(find "$tree" -type f | wc -l) + $(find "$tree" -type p | wc -l)))
read -r pictures saved failed < <(tail -n 1 "$work/log" |
  sed -E 's/pictures: ([0-9]+), saved: ([0-9]+), skipped: [0-9]+, failed: ([0-9]+).*/\1 \2 \3/')
echo "entries in the tree: $expected; in the summary: $pictures (saved $saved, failed $failed)"
[ "$pictures" -eq "$expected" ] && [ $((saved + failed)) -eq "$pictures" ] || {
  echo "soak: entries missing from the summary" >&2; exit 1; }
leftovers=$(find "$out" -name '.*' | wc -l)
outputs=$(find "$out" -type f | wc -l)
echo "outputs: $outputs; hidden leftovers: $leftovers"
[ "$leftovers" -eq 0 ] && [ "$outputs" -eq "$saved" ] || { echo "soak: stray files" >&2; exit 1; }

# Two runners into one folder; the second one is ended by SIGTERM once 600 outputs exist.
out2=$work/out2
rm -rf "$out2"
run_json() {
  exec "$runner" run -q -r -j 2 --json --overwrite serial --settings "$work/settings-$1" \
    -c 't=1,Size=0,px=800/0,SaveQty=85' -o "$out2" "$tree" >"$work/$1.json" 2>"$work/$1.log"
}
set +e
run_json a &
first=$!
run_json b &
second=$!
until [ "$(find "$out2" -type f 2>/dev/null | wc -l)" -ge 600 ]; do sleep 0.1; done
kill -TERM "$second"
wait "$first"; status_a=$?
wait "$second"; status_b=$?
set -e
echo "two runners: exit statuses $status_a and $status_b"
python3 - "$work/a.json" "$work/b.json" "$out2" "$expected" <<'CHECK'
import json, os, sys
a, b, out, expected = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
claimed = []
for report in (a, b):
    lines = [json.loads(line) for line in open(report, "rb")]
    items = [line for line in lines if "summary" not in line]
    summary = lines[-1]["summary"]
    outcomes = {}
    for item in items:
        outcomes[item["outcome"]] = outcomes.get(item["outcome"], 0) + 1
    print(os.path.basename(report), len(items), "lines;", summary)
    assert len(items) == expected == summary["pictures"], "a picture is missing from the report"
    claimed += [item["output"] for item in items if item["outcome"] == "saved"]
on_disk = sorted(os.path.join(root, name) for root, _, names in os.walk(out) for name in names)
hidden = [path for path in on_disk if os.path.basename(path).startswith(".")]
print(f"claimed saved: {len(claimed)}, distinct: {len(set(claimed))}, files: {len(on_disk)},"
      f" hidden leftovers: {len(hidden)}")
assert len(set(claimed)) == len(claimed), "an output was claimed by both runs"
assert sorted(claimed) == on_disk, "claimed outputs and files differ"
CHECK
echo "soak passed"
