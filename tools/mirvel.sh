#!/usr/bin/env bash
# Set-up, build, start and test of Mirvel on Debian 12, run as root, from any folder.
#   tools/mirvel.sh run      install what is missing, build, start the program
#   tools/mirvel.sh test     install what is missing, build, run every test
#   tools/mirvel.sh package  build the Debian package build/mirvel_<version>_amd64.deb
#   tools/mirvel.sh ci       the format check, the package and its check, the sanitizer
#                            build and its tests (no locale), the fuzz targets for a
#                            bounded time, then the test run (a Russian locale)
#   tools/mirvel.sh sanitizer-test  the sanitizer build and its tests alone
#   tools/mirvel.sh format-check  every C++ file as .clang-format lays it out
# The builds are the presets of CMakePresets.json: normal (build), sanitizer
# (build-asan) and fuzz (build-fuzz). Each step is quick when its work is already done.
set -euo pipefail
script=$(readlink -f "${BASH_SOURCE[0]}")
root=$(dirname "$(dirname "$script")")
cd "$root"
jobs=$(nproc)

packages=(build-essential cmake ninja-build ccache qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
  fonts-dejavu-core fonts-wine fonts-liberation2 qt6-translations-l10n
  poppler-utils python3-ezdxf desktop-file-utils shared-mime-info libglib2.0-bin libxml2-utils
  python3 groff-base libfontconfig-dev libeigen3-dev python3-numpy locales librecad)
# (poppler-utils, python3-ezdxf, python3-numpy and the desktop and manual page tools
# only for the tests, which read back what the program writes and installs with them,
# or compute it again on their own; clang-format for the format check; python3 also for
# the include-graph check; libeigen3-dev, headers only, for the least-squares solve;
# locales for the Russian locale the tests run under, as on the users' own desktops;
# librecad only for the test that opens the exported DXF in a CAD program of its own
# and prints it to PDF, to see the Russian point names drawn there.)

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
  russian_locale
}

# The Russian locale of the users' desktops, generated when the machine lacks it: the
# tests run under it, so that a tool whose answer a test reads would speak Russian there
# as it does for the users, and the C library's number functions would use a comma.
russian_locale() {
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && return 0
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
}

# The build folder of a preset, as CMakePresets.json names it.
build_dir() {
  case "$1" in
    normal) echo build ;;
    sanitizer) echo build-asan ;;
    fuzz) echo build-fuzz ;;
  esac
}

# configure PRESET: configures the preset's folder when it has never been configured
# or when the presets have changed since (a stamp of CMakePresets.json and the preset's
# name is kept in the folder); otherwise the build alone follows changed sources.
configure() {
  local preset=$1 dir stamp
  dir=$(build_dir "$preset")
  stamp="$preset $(sha256sum CMakePresets.json | cut -d' ' -f1)"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.mirvel-options" 2>/dev/null)" != "$stamp" ]; then
    cmake --preset "$preset" >/dev/null
    echo "$stamp" >"$dir/.mirvel-options"
  fi
}

build_and_test() {
  local preset=$1
  configure "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

# Builds the package and checks that it holds the program, its menu entry and icon,
# the data files' type and icon, the manual page, and declares the libraries, the fonts
# and Qt's translations it needs.
package() {
  configure normal
  cmake --build --preset normal -j "$jobs"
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
  for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 qt6-qpa-plugins \
      fonts-dejavu-core fonts-wine fonts-liberation2 qt6-translations-l10n; do
    grep -q "Depends:.*$dep" <<<"$control" || { echo "package does not depend on $dep"; missing=1; }
  done
  ((missing == 0)) || return 1
  echo "Package $deb: contents and dependencies checked"
}

# The fuzz targets, each for a bounded time over its growing corpus and the seeds.
fuzz() {
  configure fuzz
  cmake --build --preset fuzz -j "$jobs"
  for fuzzer in build-fuzz/fuzz/*_fuzzer; do
    [ -x "$fuzzer" ] || continue
    corpus="build-fuzz/corpus/$(basename "$fuzzer")"
    mkdir -p "$corpus"
    "$fuzzer" -max_total_time="${MIRVEL_FUZZ_SECONDS:-30}" -max_len=4096 "$corpus" \
      fuzz/seeds 2>&1 | tail -n 3
  done
}

# Fails, listing them, when a C++ file differs from its clang-format layout.
format_check() {
  local files
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
  clang-format --dry-run --Werror "${files[@]}"
  echo "Format: ${#files[@]} files as .clang-format lays them out"
}

case "${1:-}" in
  run)
    install_missing
    configure normal
    cmake --build --preset normal -j "$jobs" --target mirvel
    exec build/mirvel
    ;;
  test)
    install_missing
    build_and_test normal
    ;;
  sanitizer-test)
    build_and_test sanitizer
    ;;
  package)
    install_missing
    package
    ;;
  format-check)
    install_missing
    format_check
    ;;
  ci)
    install_missing
    format_check
    package
    # The suite once as a machine without a locale runs it, once as a Russian desktop
    # does (each test pins its own locale; the tools and scripts around it do not).
    env -u LC_ALL -u LC_NUMERIC LANG=C.UTF-8 LANGUAGE= bash "$script" sanitizer-test
    fuzz
    # The README's test command last, so its summary closes the run.
    LANG=ru_RU.UTF-8 LANGUAGE=ru bash "$script" test
    ;;
  *)
    echo "usage: $0 run|test|package|format-check|sanitizer-test|ci" >&2
    exit 2
    ;;
esac
