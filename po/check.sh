#!/usr/bin/env bash
# Checks the catalogues against the messages of the sources (the texts given to Tr and
# TrLater in engine/ and cli/): zh_CN.po must translate every English one, en.po every
# Chinese one (a text with a character beyond ASCII), and neither may keep a message the
# sources no longer have. Needs xgettext, msggrep and msgcmp (the gettext package).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find engine cli -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrLater \
  --files-from="$work/files" --output="$work/all.pot" 2>/dev/null
beyond_ascii='[^[:cntrl:] -~]'
LC_ALL=C.UTF-8 msggrep --msgid -E -e "$beyond_ascii" "$work/all.pot" -o "$work/chinese.pot"
LC_ALL=C.UTF-8 msggrep -v --msgid -E -e "$beyond_ascii" "$work/all.pot" -o "$work/english.pot"

status=0
for pair in "zh_CN english" "en chinese"; do
  read -r language sources <<<"$pair"
  # Every message of the sources translated, then every message of the catalogue used.
  msgcmp "po/$language.po" "$work/$sources.pot" || status=1
  msgcmp --use-untranslated "$work/$sources.pot" "po/$language.po" || status=1
done
exit $status
