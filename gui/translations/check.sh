#!/usr/bin/env bash
# Checks the window's English translations against its sources: every Chinese text the
# window marks (tr, QT_TRANSLATE_NOOP) must have its English, and the file may keep none
# that the sources no longer have. After changing texts, bring the file up to date with
#   lupdate -I . -locations none -no-obsolete gui -ts gui/translations/zelu-batch_en.ts
# and fill in the new English. Needs lupdate (qt6-l10n-tools).
set -euo pipefail
cd "$(dirname "$0")/../.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp gui/translations/zelu-batch_en.ts "$work/check.ts"
"$lupdate" -silent -I . -locations none gui -ts "$work/check.ts"
# A text new to the file is marked unfinished, one the sources dropped vanished.
if grep -q -E 'type="(unfinished|vanished|obsolete)"' "$work/check.ts"; then
  echo "gui/translations/zelu-batch_en.ts is not up to date with the window's texts:" >&2
  python3 - "$work/check.ts" >&2 <<'PY'
import sys, xml.etree.ElementTree as tree
for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        kind = message.find("translation").get("type")
        if kind in ("unfinished", "vanished", "obsolete"):
            print(f"  {kind}: {name}: {message.findtext('source')}")
PY
  exit 1
fi
