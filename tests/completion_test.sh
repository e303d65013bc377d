#!/usr/bin/env bash
# The bash completion of zelu-batch: sources the script, completes a few command lines and
# compares the offered words. A stand-in program prints the scheme menu and notes the
# arguments it was given, so the test needs no settings folder.
# Usage: completion_test.sh PATH-TO-zelu-batch.bash
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
# Outside a real completion bash refuses compopt; what it sets is readline's business.
compopt() { :; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
program=$scratch/zelu-batch
cat >"$program" <<'EOF'
#!/bin/sh
echo "$@" >"$(dirname "$0")/arguments"
printf '缺省方案/系统\n网页图片1024/系统\n----------\n我的 方案/用户\n'
EOF
chmod +x "$program"

failures=0
# expect "WORD WORD ... (cursor on the last)" "REPLY|REPLY|..."
expect() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *' ' ]] && COMP_WORDS+=('')
  COMP_WORDS[0]=$program
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _zelu_batch
  local got
  got=$(IFS='|'; echo "${COMPREPLY[*]}")
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' gave '$got', expected '$2'"
    failures=$((failures + 1))
  fi
}

expect 'zelu-batch r' 'run|rename'
expect 'zelu-batch --v' '--version'
expect 'zelu-batch run --ov' '--overwrite'
expect 'zelu-batch run --overwrite ' 'ask|overwrite|skip|serial'
expect 'zelu-batch run --overwrite s' 'skip|serial'
expect 'zelu-batch run -q --no-' '--no-exif|--no-keep-time'
expect 'zelu-batch run --files' '--files-from'
expect 'zelu-batch run --resize ' 'fast|quality'
expect 'zelu-batch rename --date-source ' 'exif|file|system'
expect 'zelu-batch rename --d' '--date-format|--date-source|--digits|--dry-run'
expect 'zelu-batch schemes -' '--settings|--help'
# No options where a path or a value goes, and no run options for rename.
expect 'zelu-batch run photo' ''
expect 'zelu-batch run -c ' ''
expect 'zelu-batch rename --js' ''

# Scheme names from the menu (files named like the word would follow), the separator
# left out; a name with a space stays one word.
cd "$scratch" || exit 1
expect 'zelu-batch run -s ' '缺省方案/系统|网页图片1024/系统|我的 方案/用户|arguments|zelu-batch'
expect 'zelu-batch run -s 我' '我的 方案/用户'
expect 'zelu-batch run --settings /tmp/s -s 缺' '缺省方案/系统'
if [[ $(cat "$scratch/arguments") != 'schemes --settings /tmp/s' ]]; then
  echo "FAIL: the menu was asked with '$(cat "$scratch/arguments")'"
  failures=$((failures + 1))
fi

((failures == 0)) && echo "all completions as expected"
exit $((failures != 0))
