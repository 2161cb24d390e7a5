#!/usr/bin/env bash
# Installs what is missing, builds quindel in release mode and makes its Debian package.
# The last line printed is the package's path: build-package/quindel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF >/dev/null
cmake --build build-package >&2
rm -f build-package/quindel_*.deb
(cd build-package && cpack -G DEB -B "$PWD" >&2)
package=(build-package/quindel_*.deb)
[[ -f "${package[0]}" ]] || { echo "package: cpack made no package" >&2; exit 1; }
realpath "${package[0]}"
