#!/usr/bin/env bash
# The file managers' shrink action with the runner of this build: every result lands in
# the folder "1024" beside its own picture (a folder given: in its own "1024"), whatever
# the names hold, one notification tells the count and the place or the first picture
# not saved, in the messages language.
# Usage: file_manager_test.sh PATH-TO-shrink-to-1024 PATH-TO-zelu-batch SAMPLE-JPEG
set -uo pipefail
shrink_script=$1
runner=$2
sample=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The script takes the runner from PATH when none is installed beside it; a stand-in
# notify-send keeps each notification's arguments, one a line.
mkdir -p "$scratch/bin"
ln -s "$runner" "$scratch/bin/zelu-batch"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"$NOTES"\n' >"$scratch/bin/notify-send"
chmod +x "$scratch/bin/notify-send"
export NOTES=$scratch/notes HOME=$scratch/home PATH=$scratch/bin:$PATH

failures=0
check() {
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
# Runs the script with a messages locale, in a folder, on the paths given; keeps its exit
# status and its notification's body (the last argument notify-send got).
shrink() {
  local locale=$1 folder=$2
  shift 2
  : >"$NOTES"
  status=0
  (cd "$folder" && LC_ALL=$locale "$shrink_script" "$@") 2>/dev/null || status=$?
  note=$(tail -n 1 "$NOTES")
}
is_jpeg() { [ "$(head -c 3 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ')" = ffd8ff ]; }
begins_with() { [[ $1 == "$2"?* ]]; }

# Two folders, a folder given as itself, and names with spaces, both quotes and Chinese.
trip="$scratch/旅行 \"海边\" 'A'"
mkdir -p "$trip" "$scratch/other" "$scratch/whole folder"
cp "$sample" "$trip/日落 1.jpg"
cp "$sample" "$trip/it's \"x\".jpg"
cp "$sample" "$scratch/other/b.jpg"
cp "$sample" "$scratch/whole folder/c.jpg"
shrink C.UTF-8 / "$trip/日落 1.jpg" "$trip/it's \"x\".jpg" "$scratch/other/b.jpg" \
  "$scratch/whole folder"
check "several folders: exit 0 (got $status)" [ "$status" = 0 ]
for result in "$trip/1024/日落 1.jpg" "$trip/1024/it's \"x\".jpg" "$scratch/other/1024/b.jpg" \
  "$scratch/whole folder/1024/c.jpg"; do
  check "a JPEG at $result" is_jpeg "$result"
done
check "several folders: the notification ($note)" \
  [ "$note" = "Pictures saved into the 1024 folders beside the pictures: 4" ]

# A name relative to the folder shown, as Nautilus gives it: the place is named in full,
# and the earlier result keeps its name while the new one gets a serial number.
shrink C.UTF-8 "$trip" "日落 1.jpg"
check "relative name: exit 0 (got $status)" [ "$status" = 0 ]
check "relative name: the notification ($note)" [ "$note" = "Pictures saved into $trip/1024: 1" ]
check "relative name: a second result beside the first" \
  [ "$(find "$trip/1024" -name '日落 1*.jpg' | wc -l)" = 2 ]

# A file that is no picture: exit 1, and the note names it, in Chinese under a zh locale.
echo 'not a picture' >"$trip/notes.txt"
shrink zh_CN.UTF-8 / "$trip/notes.txt"
check "no picture: exit 1 (got $status)" [ "$status" = 1 ]
check "no picture: the notification ($note)" \
  begins_with "$note" "已保存 0 张图片到 $trip/1024。未保存 1 张，第一张：notes.txt: "

shrink C.UTF-8 /
check "nothing chosen: exit 2 (got $status)" [ "$status" = 2 ]
check "nothing chosen: the notification ($note)" [ "$note" = "No pictures were chosen." ]

[ "$failures" = 0 ] || exit 1
echo "file-manager shrink action: all cases passed"
