#!/usr/bin/env bash
# Builds the Debian package (optimised, the two programs only, into build/package), has
# lintian check it, installs it, checks the desktop entry, the software-centre
# description, the manual pages and the file-manager actions, runs the installed runner
# on a picture with an installed system scheme, reads a RAW file through the installed
# RAW reader, shrinks a picture through the installed file-manager action, starts the
# installed window, then removes the package again. Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZELU_BUILD_TESTS=OFF
cmake --build "$build" --target zelu-batch zelu-batch-gui
rm -f "$build"/zelu-batch_*.deb
(cd "$build" && cpack -G DEB)
deb=$(echo "$build"/zelu-batch_*.deb)
# Debian's own checker: any error or warning fails.
lintian --fail-on error,warning --display-info "$deb"

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
export DEBIAN_FRONTEND=noninteractive
fail() {
  echo "package test: $*" >&2
  exit 1
}
scratch=$(mktemp -d)
cleanup() {
  $sudo apt-get remove -y zelu-batch >/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
$sudo apt-get install -y "./$deb"

# The validators check the files as installed; each must say nothing.
desktop-file-validate /usr/share/applications/cn.zelu.batch.desktop
appstreamcli validate --no-net --strict /usr/share/metainfo/cn.zelu.batch.metainfo.xml
for page in zelu-batch zelu-batch-gui; do
  man_warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$man_warnings" ] || fail "the manual page of $page: $man_warnings"
done

version=$(dpkg-deb -f "$deb" Version)
[ "$(/usr/bin/zelu-batch --version)" = "zelu-batch $version" ] ||
  fail "zelu-batch --version does not say $version"
# The manual pages, the changelog and the metainfo carry the version by hand.
for page in zelu-batch zelu-batch-gui; do
  zcat "/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"Zelu batch $version\"" ||
    fail "the manual page of $page is not of version $version"
done
zcat /usr/share/doc/zelu-batch/changelog.gz | head -n 1 | grep -q "^zelu-batch ($version)" ||
  fail "the changelog does not begin with version $version"
grep -q "<release version=\"$version\"" /usr/share/metainfo/cn.zelu.batch.metainfo.xml ||
  fail "the metainfo has no release $version"

# A 64 × 48 PPM with a gradient, through the installed default scheme (800 pixels long
# side, then a JPEG of at most 200 KB).
pixels=''
for ((y = 0; y < 48; y++)); do
  for ((x = 0; x < 64; x++)); do
    printf -v pixel '\\x%02x\\x%02x\\x80' $((x * 4 + 2)) $((y * 5 + 2))
    pixels+=$pixel
  done
done
printf 'P6\n64 48\n255\n%b' "$pixels" >"$scratch/photo.ppm"
HOME=$scratch/home /usr/bin/zelu-batch run -q -s 缺省方案 --settings "$scratch/settings" \
  -o "$scratch/out" "$scratch/photo.ppm"
cmp /usr/share/zelu-batch/schemes/缺省方案.qpbat "$scratch/settings/Batch/缺省方案.qpbat" ||
  fail "the installed default scheme was not the one used"
[ "$(head -c 3 "$scratch/out/photo.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] ||
  fail "the job wrote no JPEG"

# A camera RAW file goes through the installed RAW reader process.
HOME=$scratch/home /usr/bin/zelu-batch run -q -c t=1,Size=1,px=50 --settings "$scratch/settings" \
  -o "$scratch/raw" fuzz/corpus/raw/plain.dng
[ "$(head -c 3 "$scratch/raw/plain.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] ||
  fail "the RAW file was not read through /usr/libexec/zelu-batch/zelu-raw-reader"

# The file-manager actions. desktop-file-validate knows the freedesktop application
# format, in which MimeType and Actions belong to Type=Application only; KDE's service
# menus are Type=Service with both, so exactly those two complaints are expected.
servicemenu=/usr/share/kio/servicemenus/cn.zelu.batch.desktop
complaints=$(desktop-file-validate "$servicemenu" 2>&1 |
  grep -v -E 'key "(MimeType|Actions)" is present in group "Desktop Entry", but the type is "Service"' ||
  true)
[ -z "$complaints" ] || fail "the Dolphin service menu: $complaints"
grep -qx 'X-KDE-ServiceTypes=KonqPopupMenu/Plugin' "$servicemenu" ||
  fail "the Dolphin service menu is not a KonqPopupMenu plug-in"
# A Nemo action is a key file of its own: one [Nemo Action] group with a name, a command
# taking the chosen paths, a selection and the picture types, whose program is there.
for action in /usr/share/nemo/actions/zelu-batch-{process,shrink-to-1024}.nemo_action; do
  [ "$(grep -c '^\[' "$action")" = 1 ] && grep -qx '\[Nemo Action\]' "$action" ||
    fail "$action is not one [Nemo Action] group"
  for key in Name 'Name\[zh_CN\]' Selection Mimetypes Icon-Name; do
    grep -q "^$key=." "$action" || fail "$action has no $key"
  done
  program=$(sed -n 's/^Exec=\([^ ]*\) %F$/\1/p' "$action")
  [ -x "$(command -v "$program")" ] || fail "$action does not run a program on the chosen paths"
done
for script in "en/Process with Zelu batch" "en/Zelu: Shrink to 1024" "zh_CN/用Zelu批量处理" \
  "zh_CN/Zelu: 缩小到 1024"; do
  [ -x "/usr/share/zelu-batch/nautilus-scripts/$script" ] ||
    fail "the Nautilus script $script does not lead to a program"
done

# The shrink action on a 1600 × 1200 picture whose name has spaces, quotes and Chinese:
# a JPEG of 1024 × 768 in the folder 1024 beside it, and a notification that says so (a
# stand-in notify-send records it). From inside the folder, the way Nautilus calls it,
# a second run gets a serial number instead of replacing the first.
pictures="$scratch/我的 \"照片\" 'x'"
mkdir -p "$pictures" "$scratch/bin"
HOME=$scratch/home /usr/bin/zelu-batch run -q -c 't=1,Size=2,px=1600/1200' -c 't=2,Type=3' \
  --settings "$scratch/settings" -o "$scratch/large" "$scratch/photo.ppm"
picture="$pictures/海边 日落 \"1\".png"
mv "$scratch/large/photo.png" "$picture"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$scratch/notes" >"$scratch/bin/notify-send"
chmod +x "$scratch/bin/notify-send"
shrink() {
  HOME=$scratch/home PATH=$scratch/bin:$PATH LC_ALL=C.UTF-8 /usr/libexec/zelu-batch/shrink-to-1024 "$@"
}
shrink "$picture" || fail "the shrink action failed on a picture"
result="$pictures/1024/海边 日落 \"1\".jpg"
[ "$(head -c 3 "$result" | od -An -tx1 | tr -d ' ')" = ffd8ff ] ||
  fail "the shrink action wrote no JPEG beside the picture"
file -b "$result" | grep -q ', 1024x768,' || fail "the shrunk picture is not 1024 × 768: $(file -b "$result")"
grep -qxF "Pictures saved into $pictures/1024: 1" "$scratch/notes" ||
  fail "the shrink action did not notify where it saved: $(cat "$scratch/notes")"
(cd "$pictures" && shrink "海边 日落 \"1\".png") || fail "the shrink action failed on a relative name"
[ "$(find "$pictures/1024" -type f | wc -l)" = 2 ] || fail "the second shrink replaced the first"
echo 'not a picture' >"$pictures/notes.txt"
! shrink "$pictures/notes.txt" || fail "the shrink action succeeded on a text file"
grep -qF "Pictures saved into $pictures/1024: 0. Not saved: 1, the first: notes.txt: " "$scratch/notes" ||
  fail "the shrink action did not notify its failure: $(cat "$scratch/notes")"

# The window starts from the installed files and keeps running until it is stopped.
status=0
HOME=$scratch/home QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/zelu-batch-gui \
  --settings "$scratch/settings" "$scratch/photo.ppm" || status=$?
[ "$status" -eq 124 ] || fail "the window ended with status $status"
echo "package test passed: $deb"
