#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # codecs and metadata
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev zlib1g-dev libgif-dev
  libtiff-dev libopenjp2-7-dev libexif-dev libraw-dev
  # today's camera and web formats: HEIF/AVIF, WebP, JPEG XL, and the tools the tests make
  # their sample files with
  libheif-dev libwebp-dev libjxl-dev libheif-examples webp libjxl-tools libavif-bin
  # text rendering and fonts (a CJK face and a Latin one)
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-wqy-zenhei fonts-dejavu-core
  # the window: Qt 6 Widgets, the CJK face that stands in for 宋体, and a virtual display
  # for screenshots
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-noto-cjk xvfb xauth
  # the actions' SVG pictures
  qt6-svg-dev
  # the window's translations (lupdate, lrelease) and Qt's own, for its stock dialogs
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # the window's notices panel: its HTTP client
  libcurl4-openssl-dev
  # message catalogues: msgfmt for the build, xgettext and msgcmp for their check
  gettext
  # external tools the tests compare against
  libjpeg-turbo-progs libimage-exiftool-perl exiv2
  # a genuine camera RAW file (Canon EOS 30D CR2) the RAW tests load when present
  rawtran-doc
  # sample pictures (scripts/make-samples.sh) and the comparison with other tools
  # (bench/peers.sh): peer tools, /usr/bin/time, gnuplot for its chart, and camera
  # photographs of 8 to 24 megapixels in two wallpaper packages
  imagemagick graphicsmagick libvips-tools time gnuplot-nox
  lomiri-wallpapers-16.04 lomiri-wallpapers-20.04
  # the Debian package (cpack's dependency search), Debian's package checker, and the
  # checks of what it installs
  dpkg-dev lintian file desktop-file-utils appstream man-db
)

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
