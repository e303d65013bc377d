#!/usr/bin/env bash
# The whole batch against its peers: "long side at most 800, JPEG quality 85" over the
# camera photographs of the wallpaper packages (8 to 20 megapixels), each tool into its
# own empty folder, the tools taking turns over several rounds. Prints each tool's median
# wall time, processor time (user + system, steadier than the wall time on a busy machine)
# and peak memory, and zelu-batch's ratios to the others; zelu-exact is zelu-batch --exact.
# Usage: bench/compare.sh [ROUNDS]   (installed peers: scripts/install-deps.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}

photos=(
  /usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg
  /usr/share/backgrounds/Dragonfly_by_Bolly.jpg
  /usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg
  /usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg
  /usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg
)
for photo in "${photos[@]}"; do
  [ -f "$photo" ] || { echo "missing $photo: run scripts/install-deps.sh" >&2; exit 2; }
done

bash scripts/build.sh >/dev/null
runner=$PWD/build/release/cli/zelu-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_tool() {  # tool output-folder
  case $1 in
    zelu) "$runner" run -q --settings "$work/settings" -c "t=1,Size=0,px=800/0,SaveQty=85" \
            -o "$2" "${photos[@]}" ;;
    # The same with every photograph read at full size before the resize.
    zelu-exact) "$runner" run -q --exact --settings "$work/settings" \
                  -c "t=1,Size=0,px=800/0,SaveQty=85" -o "$2" "${photos[@]}" ;;
    imagemagick) mogrify -path "$2" -resize 800x800 -quality 85 "${photos[@]}" ;;
    # gm appends the path it was given to the output folder: give it bare names.
    graphicsmagick) (cd "$(dirname "${photos[0]}")" &&
                     gm mogrify -output-directory "$2" -resize 800x800 -quality 85 \
                       "${photos[@]##*/}") ;;
    vips) vipsthumbnail -s 800 -o "$2/%s.jpg[Q=85]" "${photos[@]}" ;;
  esac
}

tools=(zelu zelu-exact vips imagemagick graphicsmagick)
megapixels=0
for photo in "${photos[@]}"; do
  megapixels=$((megapixels + $(identify -format '%w*%h' "$photo") ))
done
echo "${#photos[@]} photographs, $((megapixels / 1000000)) megapixels in all; $rounds rounds;" \
  "$(nproc) cores"

export -f run_tool
export runner work
for ((round = 0; round < rounds; ++round)); do
  for ((i = 0; i < ${#tools[@]}; ++i)); do
    tool=${tools[$(((i + round) % ${#tools[@]}))]}  # a different tool goes first each round
    out="$work/out-$tool-$round"
    mkdir "$out"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
      bash -c "$(declare -p photos); run_tool $tool $out" >>"$work/log" 2>&1 ||
      { cat "$work/log" >&2; exit 1; }
    read -r seconds user system kilobytes <"$work/time"
    echo "$tool $seconds $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') $kilobytes" \
      >>"$work/results"
    [ "$(ls "$out" | wc -l)" -eq "${#photos[@]}" ] || { echo "$tool missed pictures" >&2; exit 1; }
    rm -rf "$out"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A wall cpu memory
printf '%-15s %10s %10s %10s\n' tool "wall s" "cpu s" "peak MiB"
for tool in "${tools[@]}"; do
  wall[$tool]=$(awk -v t="$tool" '$1 == t { print $2 }' "$work/results" | median)
  cpu[$tool]=$(awk -v t="$tool" '$1 == t { print $3 }' "$work/results" | median)
  memory[$tool]=$(awk -v t="$tool" '$1 == t { print $4 / 1024 }' "$work/results" | median)
  printf '%-15s %10.3f %10.3f %10.1f\n' "$tool" "${wall[$tool]}" "${cpu[$tool]}" "${memory[$tool]}"
done
echo "medians of $rounds rounds; zelu-batch's ratios (wall, cpu):"
for ours in zelu zelu-exact; do
  for peer in vips imagemagick graphicsmagick; do
    awk -v a="${wall[$ours]}" -v b="${wall[$peer]}" -v c="${cpu[$ours]}" -v d="${cpu[$peer]}" \
      -v o="$ours" -v p="$peer" 'BEGIN { printf "  %-10s / %-15s %.2f  %.2f\n", o, p, a / b, c / d }'
  done
done
echo "targets (wall, zelu): / vips <= 0.60, / imagemagick <= 0.20"
