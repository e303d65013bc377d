# bash completion for zelu-batch: subcommands, their options, the values of options that
# take one of a few words, and the scheme menu after -s. Paths fall back to readline's
# own file name completion.

# The scheme menu as `zelu-batch schemes` prints it, one entry a line, separator left out;
# from the settings folder of the line being completed when it names one.
_zelu_batch_schemes() {
  local settings=() i
  for ((i = 2; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == --settings ]]; then
      settings=(--settings "${COMP_WORDS[i + 1]}")
    fi
  done
  "${COMP_WORDS[0]}" schemes "${settings[@]}" 2>/dev/null | grep -v '^-*$'
}

# The words of $1 that start with the word being completed.
_zelu_batch_words() {
  mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

_zelu_batch() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    _zelu_batch_words 'run rename tokens schemes --help --version'
    return
  fi
  # The value of an option: its words, folders, files, or nothing to offer; otherwise
  # the options of the subcommand (paths are left to readline).
  case ${COMP_WORDS[1]}:$prev in
    run:--overwrite) _zelu_batch_words 'ask overwrite skip serial' ;;
    run:--resize) _zelu_batch_words 'fast quality' ;;
    run:--quality) _zelu_batch_words '0 1 2 3 4' ;;
    run:-s | run:--scheme)
      local IFS=$'\n'  # a scheme name may hold spaces
      compopt -o filenames
      mapfile -t COMPREPLY < <(compgen -W "$(_zelu_batch_schemes)" -- "$cur"; compgen -f -- "$cur")
      ;;
    run:-o | run:--dest | *:--settings) mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
    run:--files-from) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    rename:--mode) _zelu_batch_words 'original date number replace' ;;
    rename:--date-format) _zelu_batch_words 'yyyy-mm-dd-hhnnss yyyy-mm-dd' ;;
    rename:--date-source) _zelu_batch_words 'exif file system' ;;
    rename:--scheme) _zelu_batch_words 'simple custom' ;;
    run:-c | run:--command | run:-j | run:--jobs | run:--max-memory) ;;
    rename:-t | rename:--template | rename:--before | rename:--after | rename:--find) ;;
    rename:--replace | rename:--start | rename:--digits | rename:--separator) ;;
    rename:--width) ;;
    *)
      [[ $cur == -* ]] || return
      case ${COMP_WORDS[1]} in
        run)
          _zelu_batch_words '-c --command -s --scheme -o --dest -r --recursive --files-from
            -0 --null --overwrite --quality --jpeg --exif --no-exif --keep-time
            --no-keep-time --resize --exact -j --jobs --max-memory --settings --json -q --quiet --help'
          ;;
        rename)
          _zelu_batch_words '--mode --before --after --date-format --date-source --find
            --replace -t --template --scheme --start --digits --separator --width --dry-run
            --undo --no-journal --settings --help'
          ;;
        schemes) _zelu_batch_words '--settings --help' ;;
        tokens) _zelu_batch_words '--help' ;;
      esac
      ;;
  esac
}

complete -o default -F _zelu_batch zelu-batch
