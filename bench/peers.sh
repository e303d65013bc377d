#!/usr/bin/env bash
# Every everyday job of zelu-batch side by side with the tools users would pick instead
# (vips, ImageMagick, GraphicsMagick, jpegtran, cwebp, heif-convert), each where it can do
# the job, on the
# photographs of the wallpaper packages. Each tool writes into its own empty folder; the
# tools take turns over several rounds. Prints one table (median wall time, processor
# time, peak memory, zelu-batch's wall time divided by the tool's) and draws the ratios as
# a bar chart (bench/peers.png).
# Usage: bench/peers.sh [ROUNDS [JOB...]]   (peers, photographs, gnuplot:
# scripts/install-deps.sh); JOBs: resize png tiff-lzw gif bmp text watermark rotate webp
# heic; the chart is drawn when every job ran.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
shift $(($# > 0 ? 1 : 0))
chart=$PWD/bench/peers.png

backgrounds=/usr/share/backgrounds
[ -f "$backgrounds/Kleiber_by_Lukas_Baubkus.jpg" ] ||
  { echo "missing the wallpaper photographs: run scripts/install-deps.sh" >&2; exit 2; }
bash scripts/build.sh -DZELU_BUILD_TESTS=OFF >/dev/null
runner=$PWD/build/release/cli/zelu-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pictures of each job, in folders of their own (the tools are given bare names).
# resize: every photograph of 8 megapixels or more (baseline and progressive, quality 70
# to 100, photographs and illustrations), and two large progressive files made from two of
# them without loss; convert: 8, 20 and 24 megapixels; text and watermark: twenty copies of
# a 12-megapixel photograph; rotation: photographs made of whole JPEG blocks; HEIC: six
# photographs of 8 to 24 megapixels made into HEIC files as a phone would store them.
mkdir -p "$work"/{resize,convert,marks,rotate,heic}
for name in Bridge_by_Sander_Klootwijk Dragonfly_by_Bolly Fossa_by_Jasper_Roks \
  Infinite-Sea_by_Aury88 Kleiber_by_Lukas_Baubkus Painting-Colors_by__herobrine7gamer \
  picosdeeuropa_by_Aitzol_Berasategi seeding_by_Clements_Engelhardt \
  sunset_by_Aitzol_Berasategi umang_by_Abhishek_Mudgal Wine_by_Jakkub_Mede; do
  cp "$backgrounds/$name.jpg" "$work/resize/"
done
jpegtran -progressive -copy all "$backgrounds/Painting-Colors_by__herobrine7gamer.jpg" \
  >"$work/resize/painting-progressive.jpg"
jpegtran -progressive -copy all "$backgrounds/Kleiber_by_Lukas_Baubkus.jpg" \
  >"$work/resize/kleiber-progressive.jpg"
for name in picosdeeuropa_by_Aitzol_Berasategi Kleiber_by_Lukas_Baubkus \
  Painting-Colors_by__herobrine7gamer; do
  cp "$backgrounds/$name.jpg" "$work/convert/"
done
for i in $(seq -w 1 20); do cp "$backgrounds/sunset_by_Aitzol_Berasategi.jpg" "$work/marks/p$i.jpg"; done
for name in Dragonfly_by_Bolly Painting-Colors_by__herobrine7gamer Bridge_by_Sander_Klootwijk \
  umang_by_Abhishek_Mudgal Fossa_by_Jasper_Roks sunset_by_Aitzol_Berasategi; do
  cp "$backgrounds/$name.jpg" "$work/rotate/"
done
for name in Bridge_by_Sander_Klootwijk Dragonfly_by_Bolly Fossa_by_Jasper_Roks \
  Kleiber_by_Lukas_Baubkus sunset_by_Aitzol_Berasategi Wine_by_Jakkub_Mede; do
  heif-enc -q 85 "$backgrounds/$name.jpg" -o "$work/heic/$name.heic" >/dev/null
done
convert -size 480x160 xc:none -fill '#1060c0' -draw 'roundrectangle 0,0 479,159 24,24' \
  -fill white -font DejaVu-Sans-Bold -pointsize 72 -gravity center -annotate +0+0 'Zelu' \
  "$work/stamp.png"
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
text="测试文字 Zelu 2026"

zelu() {  # output folder, picture folder, commands...
  local out=$1 in=$2
  shift 2
  "$runner" run -q --settings "$work/settings" --overwrite overwrite -o "$out" "$@" "$in"
}
each() {  # picture folder, command with {} for the file name, run in the picture folder
  (cd "$1" && for f in *.jpg; do eval "${2//\{\}/\$f}"; done)
}

# One job of one tool: run_job JOB TOOL OUT. The jobs and the tools that can do them:
jobs=(resize png tiff-lzw gif bmp text watermark rotate webp heic)
whole_run=true
[ $# -eq 0 ] || { jobs=("$@"); whole_run=false; }
tools_of() {
  case $1 in
    resize) echo "zelu vips imagemagick graphicsmagick" ;;
    png | tiff-lzw | gif) echo "zelu vips imagemagick graphicsmagick" ;;
    bmp | text | watermark) echo "zelu imagemagick graphicsmagick" ;;
    rotate) echo "zelu jpegtran" ;;
    webp) echo "zelu cwebp vips" ;;
    heic) echo "zelu heif-convert vips" ;;
  esac
}
input_of() {
  case $1 in
    resize) echo resize ;;
    text | watermark) echo marks ;;
    rotate) echo rotate ;;
    heic) echo heic ;;
    *) echo convert ;;
  esac
}
run_job() {
  local job=$1 tool=$2 out=$3 in
  in=$work/$(input_of "$job")
  local format
  case $job in png) format=png ;; tiff-lzw) format=tif ;; gif) format=gif ;; bmp) format=bmp ;; esac
  case $job/$tool in
    resize/zelu) zelu "$out" "$in" -c 't=1,Size=0,px=800/0,SaveQty=85' ;;
    resize/vips) (cd "$in" && vipsthumbnail -s 800 -o "$out/%s.jpg[Q=85]" *.jpg) ;;
    resize/imagemagick) (cd "$in" && mogrify -path "$out" -resize 800x800 -quality 85 *.jpg) ;;
    resize/graphicsmagick)
      (cd "$in" && gm mogrify -output-directory "$out" -resize 800x800 -quality 85 *.jpg) ;;
    png/zelu) zelu "$out" "$in" -c 't=2,Type=3' ;;
    tiff-lzw/zelu) zelu "$out" "$in" -c 't=2,Type=4' ;;  # quality level 3: LZW
    gif/zelu) zelu "$out" "$in" -c 't=2,Type=2' ;;
    bmp/zelu) zelu "$out" "$in" -c 't=2,Type=0' ;;
    png/vips | gif/vips) each "$in" "vips copy {} \"$out/\${f%.jpg}.$format\"" ;;
    tiff-lzw/vips) each "$in" "vips copy {} \"$out/\${f%.jpg}.tif[compression=lzw]\"" ;;
    */imagemagick) case $job in
        tiff-lzw) (cd "$in" && mogrify -path "$out" -format tif -compress lzw *.jpg) ;;
        text) each "$in" "convert {} -font $font -pointsize 64 -fill white -gravity southeast \
                -annotate +20+20 '$text' -quality 85 \"$out/{}\"" ;;
        watermark) each "$in" "composite -dissolve 50 -gravity southeast -geometry +20+20 \
                     $work/stamp.png {} -quality 85 \"$out/{}\"" ;;
        *) (cd "$in" && mogrify -path "$out" -format "$format" *.jpg) ;;
      esac ;;
    */graphicsmagick) case $job in
        tiff-lzw) (cd "$in" && gm mogrify -output-directory "$out" -format tif -compress LZW *.jpg) ;;
        text) each "$in" "gm convert {} -font $font -pointsize 64 -fill white -gravity southeast \
                -draw \"text 20,20 '$text'\" -quality 85 \"$out/{}\"" ;;
        watermark) each "$in" "gm composite -dissolve 50 -gravity southeast -geometry +20+20 \
                     $work/stamp.png {} -quality 85 \"$out/{}\"" ;;
        *) (cd "$in" && gm mogrify -output-directory "$out" -format "$format" *.jpg) ;;
      esac ;;
    text/zelu)
      zelu "$out" "$in" -c "t=4,\"Word=$text\",Pos=8/20/20,SrcW=4272,\"Font=WenQuanYi Zen Hei/48/clWhite\",\"FontStyle=1/1/0/0/0/0/0/0/0/0\"" ;;
    watermark/zelu)
      zelu "$out" "$in" -c "t=5,\"File=$work/stamp.png\",SrcW=4272,Attr=100/8/20/20,Eff=0/50/0/0-0/0-5-5-clBlack/0-clWhite" ;;
    rotate/zelu) zelu "$out" "$in" -c 't=3,Type=2,UnLoss=1' ;;
    rotate/jpegtran) each "$in" "jpegtran -rotate 90 -perfect -copy all -outfile \"$out/{}\" {}" ;;
    webp/zelu) zelu "$out" "$in" -c 't=2,Type=13' ;;  # quality level 3: 85
    webp/cwebp) each "$in" "cwebp -quiet -q 85 {} -o \"$out/\${f%.jpg}.webp\"" ;;
    webp/vips) each "$in" "vips copy {} \"$out/\${f%.jpg}.webp[Q=85]\"" ;;
    heic/zelu) zelu "$out" "$in" -c 't=1,Size=0,px=1600/0,SaveQty=85' ;;
    heic/heif-convert)
      (cd "$in" && for f in *.heic; do
        heif-convert -q 95 "$f" "$out/${f%.heic}.tmp.jpg" >/dev/null &&
          vipsthumbnail "$out/${f%.heic}.tmp.jpg" -s 1600 -o "$out/${f%.heic}.jpg[Q=85]" &&
          rm "$out/${f%.heic}.tmp.jpg"
      done) ;;
    heic/vips) (cd "$in" && vipsthumbnail -s 1600 -o "$out/%s.jpg[Q=85]" *.heic) ;;
  esac
}

echo "$(nproc) cores, $rounds rounds; photographs of $(ls "$work/resize" | wc -l) (resize)," \
  "3 (convert), 20 (text, watermark), $(ls "$work/rotate" | wc -l) (rotation)," \
  "$(ls "$work/heic" | wc -l) (HEIC) files"
export -f run_job zelu each tools_of input_of
export runner work font text
for ((round = 0; round < rounds; ++round)); do
  for job in "${jobs[@]}"; do
    read -r -a tools <<<"$(tools_of "$job")"
    for ((i = 0; i < ${#tools[@]}; ++i)); do
      tool=${tools[$(((i + round) % ${#tools[@]}))]}  # a different tool goes first each round
      out=$work/out-$job-$tool
      rm -rf "$out" && mkdir "$out"
      /usr/bin/time -f "%e %U %S %M" -o "$work/time" bash -c "run_job $job $tool $out" \
        >>"$work/log" 2>&1 || { tail "$work/log" >&2; echo "$job/$tool failed" >&2; exit 1; }
      [ "$(ls "$out" | wc -l)" -eq "$(ls "$work/$(input_of "$job")" | wc -l)" ] ||
        { echo "$job/$tool missed pictures" >&2; exit 1; }
      read -r seconds user system kilobytes <"$work/time"
      echo "$job $tool $seconds $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') $kilobytes" \
        >>"$work/results"
    done
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-10s %-15s %8s %8s %9s %12s\n' job tool "wall s" "cpu s" "peak MiB" "zelu / tool"
: >"$work/ratios"
for job in "${jobs[@]}"; do
  ours=$(awk -v j="$job" '$1 == j && $2 == "zelu" { print $3 }' "$work/results" | median)
  for tool in $(tools_of "$job"); do
    wall=$(awk -v j="$job" -v t="$tool" '$1 == j && $2 == t { print $3 }' "$work/results" | median)
    cpu=$(awk -v j="$job" -v t="$tool" '$1 == j && $2 == t { print $4 }' "$work/results" | median)
    peak=$(awk -v j="$job" -v t="$tool" '$1 == j && $2 == t { print $5 / 1024 }' "$work/results" | median)
    ratio=$(awk -v a="$ours" -v b="$wall" 'BEGIN { printf "%.2f", a / b }')
    printf '%-10s %-15s %8.2f %8.2f %9.1f %12s\n' "$job" "$tool" "$wall" "$cpu" "$peak" \
      "$([ "$tool" = zelu ] && echo - || echo "$ratio")"
    [ "$tool" = zelu ] || echo "$job $tool $ratio" >>"$work/ratios"
  done
done

# The chart shows every job; a run of some jobs only prints its table.
$whole_run || exit 0

# One cluster of bars a job, one bar a peer; below 1 zelu-batch is faster.
awk '{ r[$1 " " $2] = $3; if (!($1 in j)) { j[$1] = 1; order[++n] = $1 } }
  END {
    split("vips imagemagick graphicsmagick jpegtran cwebp heif-convert", peers, " ")
    for (i = 1; i <= n; ++i) {
      printf "%s", order[i]
      for (p = 1; p <= 6; ++p) { k = order[i] " " peers[p]; printf " %s", (k in r) ? r[k] : "-" }
      printf "\n"
    }
  }' "$work/ratios" >"$work/chart.dat"
gnuplot <<GNUPLOT
set terminal pngcairo size 960,480 font "DejaVu Sans,11"
set output "$chart"
set title "zelu-batch's wall time divided by each tool's (below 1: zelu-batch is faster), $(nproc) cores"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set datafile missing "-"
set yrange [0:1.15]
set grid ytics
set key outside bottom center horizontal
set arrow from graph 0, first 1 to graph 1, first 1 nohead dashtype 2 lc rgb "#c00000"
plot "$work/chart.dat" using 2:xtic(1) title "vips", "" using 3 title "ImageMagick", \
     "" using 4 title "GraphicsMagick", "" using 5 title "jpegtran", \
     "" using 6 title "cwebp", "" using 7 title "heif-convert"
GNUPLOT
echo "chart: $chart"
