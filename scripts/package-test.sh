#!/usr/bin/env bash
# Builds the Debian package (optimised, the two programs only, into build/package), has
# lintian check it, installs it, checks the desktop entry, the software-centre
# description and the manual pages, runs the installed runner on a picture with an
# installed system scheme, reads a RAW file through the installed RAW reader, starts the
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

# The window starts from the installed files and keeps running until it is stopped.
status=0
HOME=$scratch/home QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/zelu-batch-gui \
  --settings "$scratch/settings" "$scratch/photo.ppm" || status=$?
[ "$status" -eq 124 ] || fail "the window ended with status $status"
echo "package test passed: $deb"
