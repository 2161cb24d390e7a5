#!/usr/bin/env bash
# Installs what quindel needs to build, run, test and benchmark on Debian 12.
# Quick when nothing is missing: apt is not touched at all then.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
  # an independent check of the PNG files quindel-render writes
  pngcheck
  # running on X: the Qt xcb platform plugin and a font for its text
  qt6-qpa-plugins fonts-liberation
  # end-to-end tests: virtual display, window manager, X tools, the harness's libraries
  xvfb openbox x11-utils x11-xkb-utils xkb-data xdotool libx11-dev libxtst-dev zlib1g-dev
  # screenshots to PNG
  imagemagick
  # Wayland: Qt's platform plugin, and a compositor for its test
  qt6-wayland weston
  # the Debian package: icons written with libpng and rendered from SVG with rsvg-convert,
  # dpkg-shlibdeps, and the checks of its contents
  libpng-dev librsvg2-bin dpkg-dev appstream desktop-file-utils man-db
)

# One dpkg-query for all: packages it does not know are left out of its answer.
declare -A installed=()
while read -r package status; do
  [[ "$status" == installed ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "install-deps: not root and no sudo; install these as root: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
