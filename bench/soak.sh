#!/usr/bin/env bash
# A long run over a hostile tree: 2 000 small pictures and 20 large ones in nested folders,
# with links that lead back up the tree, FIFOs and broken files named like pictures, and
# long Chinese names; "-r -j 2" into an output tree. Checks that every entry is accounted
# for in the summary and that nothing but finished outputs is left; prints peak memory.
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
echo "soak passed"
