#!/usr/bin/env bash
# painters_bench.sh: the painter modules against ImageMagick's oil-paint
# effect, end to end on one photo, as a user runs them.
#
#   bench/painters_bench.sh [BUILD_DIR] [PHOTO] [RUNS]
#   PAINTERS="Ulvane Corvic" bench/painters_bench.sh ...   (only these painters)
#   SKILL=1 [OUTSIZE=N] bench/painters_bench.sh ...        (the skill-1 modules, at output size N)
#
# Paints PHOTO (default ../shared/photos/garden-2560x1600.jpg, beside the repository) with each
# painter through BUILD_DIR/bin/kapaint (default build/release; a release
# build without sanitizers) at Scale 50, Material 1 and every slider 50,
# writing a JPEG, and times `convert PHOTO -paint 4 out.jpg` in the same run
# (ImageMagick, apt-get install imagemagick; one thread). Each is run RUNS
# times (default 5); the table gives the median CPU time (user + system) and
# the least (on a shared machine the spread comes from the neighbours), the
# median's ratio to the oil effect's, and the largest peak memory (max RSS)
# against the picture's bytes (width x height x 3). Goals: at most 1.0 s of
# CPU (median) for a brush painter, at most 0.25 times the oil effect's for
# a painter of traced lines, regions, facets, tiles or airbrush, and at most 8 times the
# picture's bytes each.
set -euo pipefail
build=${1:-build/release}
photo=${2:-../shared/photos/garden-2560x1600.jpg}
runs=${3:-5}
painters=(Kelvo Brisa Ornaly Dravet Simmo Quenby Harlix Jembre)
lined=(Nuvar Fendal Beskow Mirthe Zolan Wyrest Ulvane Corvic)  # the line, region, mosaic, tile, airbrush and blot painters: held to a quarter of the oil effect
script="ImageID=7,Material=1,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"
skill=${SKILL:-2}
if [ "$skill" = 1 ]; then
  # Every skill-1 painter is held to a quarter of the oil effect, at the
  # default output size (1) or the one OUTSIZE names (the largest: 99).
  painters=()
  lined=(Simmo Brisa Harlix Ornaly Kelvo Jembre Dravet Quenby Zolan Beskow Mirthe Fendal Nuvar Ulvane Wyrest Corvic)
  script="ImageID=7,Material=1,OutSize=${OUTSIZE:-1},Base=50,Touch=50,Color=50,Deform=50,Focus=50"
fi
if [ -n "${PAINTERS:-}" ]; then
  read -r -a chosen <<< "$PAINTERS"
  keep=() keepLined=()
  for name in "${chosen[@]}"; do
    if [[ " ${lined[*]} " == *" $name "* ]]; then keepLined+=("$name"); else keep+=("$name"); fi
  done
  painters=("${keep[@]}") lined=("${keepLined[@]}")
fi

kapaint=$build/bin/kapaint
[ -x "$kapaint" ] || { echo "no $kapaint: build first" >&2; exit 2; }
[ -r "$photo" ] || { echo "no photo $photo" >&2; exit 2; }
# ImageMagick's own binary, not a wrapper, so its time is its own.
magick=$(command -v convert-im6.q16 || command -v magick || command -v convert || true)
[ -n "$magick" ] || { echo "ImageMagick is not installed (apt-get install -y imagemagick)" >&2; exit 2; }
identify=$(command -v identify-im6.q16 || command -v identify)
read -r width height < <("$identify" -format "%w %h\n" "$photo")
picture=$((width * height * 3))

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# measure NAME COMMAND...: runs it $runs times; prints "median_cpu least_cpu max_rss_kb".
measure() {
  local name=$1; shift
  local times=() rss=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%U %S %M" -o "$out/time" "$@" > /dev/null 2> "$out/stderr" || {
      echo "$name failed:" >&2; cat "$out/stderr" >&2; exit 1; }
    read -r user sys kb < "$out/time"
    times+=("$(echo "$user + $sys" | bc -l)")
    ((kb > rss)) && rss=$kb
  done
  printf '%s\n' "${times[@]}" | sort -g |
    awk -v rss="$rss" '{a[NR]=$1} END {print ((NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[1], rss}'
}

echo "photo: $photo (${width}x${height}, $picture bytes), skill $skill, script $script, $runs runs each, median CPU; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
read -r oil oilLeast oilRss < <(MAGICK_THREAD_LIMIT=1 measure "convert -paint 4" \
    env MAGICK_THREAD_LIMIT=1 "$magick" -limit thread 1 "$photo" -paint 4 "$out/oil.jpg")
printf '\n| painter | CPU s (median) | least | / oil effect | peak memory MB | / picture bytes | goals (1.0 s or 0.25x oil, 8x) |\n'
printf '|---|---|---|---|---|---|---|\n'
printf '| convert -paint 4 | %.3f | %.3f | 1.00 | %.1f | %.2f | |\n' "$oil" "$oilLeast" "$(echo "$oilRss / 1024" | bc -l)" \
    "$(echo "$oilRss * 1024 / $picture" | bc -l)"
status=0
for name in "${painters[@]+"${painters[@]}"}" "${lined[@]+"${lined[@]}"}"; do
  read -r cpu least rss < <(measure "$name" "$kapaint" "$build/bin/$name.ka$skill" "$photo" "$out/$name.jpg" --script "$script")
  ratio=$(echo "$cpu / $oil" | bc -l)
  memory=$(echo "$rss * 1024 / $picture" | bc -l)
  verdict=met
  limit=1.0
  [[ " ${lined[*]} " == *" $name "* ]] && limit=$(echo "$oil * 0.25" | bc -l)
  if (( $(echo "$cpu > $limit || $memory > 8" | bc -l) )); then verdict=missed; status=1; fi
  printf '| %s | %.3f | %.3f | %.2f | %.1f | %.2f | %s |\n' "$name" "$cpu" "$least" "$ratio" "$(echo "$rss / 1024" | bc -l)" \
    "$memory" "$verdict"
done
exit $status
