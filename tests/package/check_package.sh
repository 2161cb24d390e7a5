#!/usr/bin/env bash
# Checks of the Debian package, one step per test:
#
#   check_package.sh build CPACK CPACK_CONFIG OUT   makes the package into OUT, unpacks it into OUT/root
#   check_package.sh contents OUT                   the files it holds and its dependencies
#   check_package.sh desktop-entry OUT              desktop-file-validate, without a remark
#   check_package.sh metainfo OUT                   appstreamcli, without an error or a warning
#   check_package.sh manual-page OUT                man --warnings, without a warning; whatis line
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step=$1
shift
case $step in
  build)
    cpack=$1 config=$2 out=$3
    rm -rf "$out"
    mkdir -p "$out"
    "$cpack" -G DEB --config "$config" -B "$out"
    packages=("$out"/quindel_*.deb)
    [[ -f "${packages[0]}" && ${#packages[@]} == 1 ]] || fail "expected one quindel_*.deb in $out"
    [[ "${packages[0]##*/}" =~ ^quindel_[0-9][0-9.]*_$(dpkg --print-architecture)\.deb$ ]] ||
      fail "package name ${packages[0]##*/}"
    ln -s "${packages[0]##*/}" "$out/quindel.deb"
    dpkg-deb -x "$out/quindel.deb" "$out/root"
    ;;

  contents)
    out=$1
    id=io.github.quindel.Quindel
    expected=(
      ./usr/bin/quindel
      ./usr/bin/quindel-render
      ./usr/share/applications/$id.desktop
      ./usr/share/doc/quindel/copyright
      ./usr/share/man/man1/quindel.1.gz
      ./usr/share/man/man1/quindel-render.1.gz
      ./usr/share/metainfo/$id.metainfo.xml
    )
    for size in 16 22 24 32 48 64 128 256; do
      expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    expected+=("./usr/share/icons/hicolor/scalable/apps/$id.svg")
    # Exactly these files: nothing missing, nothing installed by mistake (tools, tests).
    diff -u <(printf '%s\n' "${expected[@]}" | sort) \
      <(dpkg-deb -c "$out/quindel.deb" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
      fail "the package's files differ from the expected list (- expected, + found)"
    for program in quindel quindel-render; do
      dpkg-deb -c "$out/quindel.deb" |
        awk -v path="./usr/bin/$program" '$6 == path && $1 == "-rwxr-xr-x" { found = 1 }
          END { exit !found }' || fail "/usr/bin/$program is not an executable file"
    done
    depends=$(dpkg-deb -f "$out/quindel.deb" Depends)
    echo "Depends: $depends"
    # The libraries found by dpkg-shlibdeps, with their versions.
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
      [[ ", $depends" == *", $library (>= "[0-9]* ]] || fail "Depends lacks $library"
    done
    grep -qx 'License: MIT' "$out/root/usr/share/doc/quindel/copyright" || fail "copyright has no licence"
    grep -q 'Permission is hereby granted' "$out/root/usr/share/doc/quindel/copyright" ||
      fail "copyright lacks the licence text"
    ;;

  desktop-entry)
    out=$1
    report=$(desktop-file-validate "$out"/root/usr/share/applications/*.desktop 2>&1) ||
      fail "desktop-file-validate: $report"
    [[ -z "$report" ]] || fail "desktop-file-validate: $report"
    ;;

  metainfo)
    out=$1
    for command in validate validate-tree; do
      target=$out/root
      [[ $command == validate ]] && target=$(echo "$out"/root/usr/share/metainfo/*.metainfo.xml)
      report=$(appstreamcli "$command" --no-net "$target" 2>&1) || fail "appstreamcli $command: $report"
      echo "$report"
      ! grep -qE '^[EW]:' <<<"$report" || fail "appstreamcli $command reports errors or warnings"
    done
    ;;

  manual-page)
    out=$1
    for program in quindel quindel-render; do
      page=$out/root/usr/share/man/man1/$program.1.gz
      warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
      [[ -z "$warnings" ]] || fail "man --warnings: $warnings"
      whatis=$(lexgrog "$page")
      echo "$whatis"
      [[ "$whatis" == *"\"$program - "*'"' ]] || fail "no whatis line: $whatis"
    done
    ;;

  *)
    sed -n '2,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
