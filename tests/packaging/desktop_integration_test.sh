#!/usr/bin/env bash
# The installed program as the desktop sees it, checked with the desktop's own tools:
# the menu entry passes desktop-file-validate, the data files' type XML is well formed
# and, registered with update-mime-database, makes GIO call a ".thv" file
# application/x-mirvel-thv, which opens with mirvel; the type has its icon; the manual
# page renders without warnings and names every option of --help.
# Usage: desktop_integration_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The tools whose answers are read below speak the user's language (gio says
# "Приложение по умолчанию…" on a Russian desktop): they answer in the C locale here.
export LC_ALL=C LANGUAGE=

cmake --install "$build_dir" --prefix "$work/usr" >/dev/null
share=$work/usr/share

desktop=$share/applications/mirvel.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
grep -qx 'Exec=mirvel %f' "$desktop" || fail "the entry does not pass the file to mirvel"
grep -qx 'MimeType=application/x-mirvel-thv;' "$desktop" || fail "the entry names no data file type"

xml=$share/mime/packages/mirvel.xml
xmllint --noout "$xml" || fail "the type XML is not well formed"
grep -q '<comment xml:lang="ru">Исходные данные теодолитного хода</comment>' "$xml" ||
  fail "the type has no Russian description"

export XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$share:/usr/share PATH=$work/usr/bin:$PATH
update-mime-database "$share/mime" 2>"$work/mime.log"
if grep -q . "$work/mime.log"; then cat "$work/mime.log" >&2; fail "update-mime-database complains"; fi
update-desktop-database "$share/applications"
printf '147\r\n13\r\n0\r\n9593,15\r\n8729,04\r\n9619,14\r\n9076,78\r\n1\r\n' >"$work/Вариант 7.thv"
type=$(gio info -a standard::content-type "$work/Вариант 7.thv" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-mirvel-thv ] || fail "GIO sees a .thv file as '$type'"
handler=$(gio mime application/x-mirvel-thv)
grep -q '^Default application.*mirvel\.desktop' <<<"$handler" || fail "a .thv file does not open with mirvel"

for size in 16x16 48x48 256x256; do
  [ -s "$share/icons/hicolor/$size/mimetypes/application-x-mirvel-thv.png" ] ||
    fail "no $size icon for the data files"
done
[ -s "$share/icons/hicolor/scalable/mimetypes/application-x-mirvel-thv.svg" ] ||
  fail "no scalable icon for the data files"
xmllint --noout "$share/icons/hicolor/scalable/mimetypes/application-x-mirvel-thv.svg" ||
  fail "the data files' SVG icon is not well formed"

man_page=$share/man/man1/mirvel.1.gz
warnings=$(zcat "$man_page" | groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || { echo "$warnings" >&2; fail "the manual page renders with warnings"; }
help=$("$work/usr/bin/mirvel" --help)
page=$(zcat "$man_page")
for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
  grep -q -- "\\\\-\\\\-${option#--}" <<<"$page" || fail "the manual page lacks $option"
done
echo "desktop integration checked"
