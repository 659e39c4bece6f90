#!/usr/bin/env bash
# Checks that the source folders stand in layers: libs, platform < common, values < link <
# the subsystem folders < shell, and that only app/main.cpp and the tests include app/shell.
# Prints every include that runs against them and fails when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

rank() {
  case "$1" in
    libs|platform) echo 0 ;;
    common|values) echo 1 ;;
    link) echo 2 ;;
    shell) echo 4 ;;
    *) echo 3 ;;
  esac
}
# The folder a path stands in: the top folder, or for app/ the folder below it.
folder() {
  local top=${1%%/*}
  if [ "$top" = app ]; then local rest=${1#app/}; echo "${rest%%/*}"; else echo "$top"; fi
}

against=""
while read -r file; do
  [ "$file" = app/main.cpp ] && continue
  from=$(folder "$file")
  while read -r inc; do
    case "$inc" in */*) ;; *) continue ;; esac
    to=$(folder "$inc")
    if [ "$(rank "$to")" -gt "$(rank "$from")" ] || { [ "$to" = shell ] && [ "$from" != shell ]; }; then
      against+="$file includes $inc"$'\n'
    fi
  done < <(grep -o '#include "[^"]*"' "$file" | sed 's/#include "//; s/"$//')
done < <(find libs platform app -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ -n "$against" ]; then
  echo "Includes against the folder layers:"
  printf '%s' "$against"
  exit 1
fi
