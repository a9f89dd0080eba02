#!/usr/bin/env bash
# Set-up, build, start and test of Mirvel on Debian 12, run as root.
#   tools/mirvel.sh run    install what is missing, build, start the program
#   tools/mirvel.sh test   install what is missing, build, run every test
#   tools/mirvel.sh package  build the Debian package build/mirvel_<version>_amd64.deb
#   tools/mirvel.sh ci     the test run plus the sanitizer build, the fuzz targets and
#                          a check of the package
# Each step is quick when its work is already done.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

packages=(build-essential cmake ninja-build ccache qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev fonts-dejavu-core
  poppler-utils python3-ezdxf desktop-file-utils shared-mime-info libglib2.0-bin libxml2-utils
  python3 groff-base libfontconfig-dev)
# (poppler-utils, python3-ezdxf and the desktop and manual page tools only for the
# tests, which read back what the program writes and installs with them.)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# configure DIR [cmake options...]: configures once; later builds only rebuild.
configure() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
}

build_and_test() {
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
}

# Builds the package and checks that it holds the program, its menu entry and icon,
# the data files' type and icon, the manual page, and declares the libraries and the
# font it needs.
package() {
  configure build
  cmake --build build -j "$jobs"
  (cd build && cpack >/dev/null)
  local deb
  deb=$(ls -t build/mirvel_*_amd64.deb | head -n 1)
  local listing control
  listing=$(dpkg-deb -c "$deb")
  control=$(dpkg-deb -I "$deb")
  local missing=0
  for path in ./usr/bin/mirvel ./usr/share/applications/mirvel.desktop \
      ./usr/share/icons/hicolor/scalable/apps/mirvel.svg \
      ./usr/share/icons/hicolor/48x48/apps/mirvel.png \
      ./usr/share/mime/packages/mirvel.xml \
      ./usr/share/icons/hicolor/scalable/mimetypes/application-x-mirvel-thv.svg \
      ./usr/share/icons/hicolor/48x48/mimetypes/application-x-mirvel-thv.png \
      ./usr/share/man/man1/mirvel.1.gz; do
    grep -q " $path\$" <<<"$listing" || { echo "package lacks $path"; missing=1; }
  done
  for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 qt6-qpa-plugins fonts-dejavu-core; do
    grep -q "Depends:.*$dep" <<<"$control" || { echo "package does not depend on $dep"; missing=1; }
  done
  ((missing == 0)) || return 1
  echo "Package $deb: contents and dependencies checked"
}

case "${1:-}" in
  run)
    install_missing
    configure build
    cmake --build build -j "$jobs"
    exec build/mirvel
    ;;
  test)
    install_missing
    build_and_test build
    ;;
  package)
    install_missing
    package
    ;;
  ci)
    install_missing
    package
    # Sanitizer build of the same tests.
    build_and_test build-asan -DMIRVEL_SANITIZE=ON -DMIRVEL_BENCH=OFF
    # Fuzz targets, about a minute each.
    configure build-fuzz -DMIRVEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-fuzz -j "$jobs"
    for fuzzer in build-fuzz/fuzz/*_fuzzer; do
      [ -x "$fuzzer" ] || continue
      corpus="build-fuzz/corpus/$(basename "$fuzzer")"
      mkdir -p "$corpus"
      "$fuzzer" -max_total_time="${MIRVEL_FUZZ_SECONDS:-60}" -max_len=4096 "$corpus" \
        fuzz/seeds 2>&1 | tail -n 3
    done
    # The README's test command last, so its summary closes the run.
    exec "$0" test
    ;;
  *)
    echo "usage: $0 run|test|ci" >&2
    exit 2
    ;;
esac
