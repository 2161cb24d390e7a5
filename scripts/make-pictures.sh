#!/usr/bin/env bash
# Makes the README's pictures again, into doc/pictures/: a screenshot of the window (through
# scripts/screenshot.sh, on a virtual display) and a gallery drawn by quindel-render.
#
#   scripts/make-pictures.sh
#
# Installs what is missing, builds both programs in release mode in build/, and squeezes the
# PNG files with pngquant and optipng (installed from Debian when missing and run as root;
# skipped otherwise). The commands below are the ones the README shows beside each picture.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for tool in pngquant optipng; do
  if ! command -v "$tool" >/dev/null && ((EUID == 0)); then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$tool" ||
      echo "make-pictures: $tool not installed; the pictures stay larger" >&2
  fi
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF >/dev/null
cmake --build build --target quindel quindel-render

out=doc/pictures
mkdir -p "$out"
render=build/src/render/quindel-render

# The gallery: each picture's file name and the arguments that draw it (a fixed number of
# threads, so that the same command gives the same picture on any machine).
gallery=(
  "twindragon.png attractor 0.5,0.5 --size 500 --threads 8"
  "halves-0.35+0.65i.png attractor 0.35,0.65 --size 500 --threads 8"
  "plain-0.3+0.6i.png attractor 0.3,0.6 --style plain --size 500 --threads 8"
  "density-0.7+0.3i.png attractor 0.7,0.3 --style density --points 200000000 --size 500 --threads 8"
  "locus.png locus --size 500 --threads 8"
  "locus-detail.png locus --view 0.55,0.61,0.34,0.40 --size 400 --threads 8"
)
for entry in "${gallery[@]}"; do
  read -r -a words <<<"$entry"
  file=${words[0]}
  echo "make-pictures: quindel-render ${words[*]:1} -o $file"
  "$render" "${words[@]:1}" --quiet -o "$out/$file"
done

# The top-left corner of the panes' blue frame on the screen, as "X Y": the window is
# maximised on a small screen, and the frame shows where the panes are.
panes_origin() {
  sleep 1.5
  local probe
  probe=$(mktemp --suffix=.png)
  import -window root "$probe"
  convert "$probe" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
    -trim -format '%X %Y\n' info: | tr -d +
  rm -f "$probe"
}
export -f panes_origin

# The window after the pointer has picked b = 0.5 + 0.5i, the pixel (300, 100) of the
# parameter pane.
pick_twindragon() {
  read -r left top < <(panes_origin)
  xdotool mousemove $((left + 300)) $((top + 100))
}
export -f pick_twindragon
VIRTUAL_DISPLAY_SCREEN=912x490x24 scripts/screenshot.sh -s 4 -o "$out/window.png" \
  bash -c 'pick_twindragon & exec build/src/quindel'

# The same window with the map of the b-plane shown (Ctrl+L) and b picked at the pixel
# (330, 120), b = 0.65+0.4i, near the map's edge.
pick_with_map() {
  read -r left top < <(panes_origin)
  xdotool mousemove $((left + 250)) $((top + 300))
  xdotool key ctrl+l
  sleep 0.5
  xdotool mousemove $((left + 330)) $((top + 120))
}
export -f pick_with_map
VIRTUAL_DISPLAY_SCREEN=912x490x24 scripts/screenshot.sh -s 5 -o "$out/window-map.png" \
  bash -c 'pick_with_map & exec build/src/quindel'

for picture in "$out"/*.png; do
  if command -v pngquant >/dev/null; then
    pngquant --force --skip-if-larger --strip --output "$picture" -- "$picture" || true
  fi
  if command -v optipng >/dev/null; then optipng -quiet -o5 -strip all "$picture"; fi
done
du -ch "$out"/*.png
