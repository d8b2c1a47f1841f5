#!/usr/bin/env bash
# Runs the same script twice, each in a fresh folder with a fresh data dir,
# and requires byte-identical dumps and screenshots (every file the script
# wrote under dumps/ and shots/). Options after the asset folder go to bubble.
set -euo pipefail
bubble="$1"
script="$2"
assets="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in first second; do
    mkdir -p "$work/$run"
    (cd "$work/$run" && "$bubble" --headless --script "$script" --assets "$assets" \
        --data-dir "$work/$run/data" --size 720x1280 --frames 3 "$@")
done
files=$(cd "$work/first" && find dumps shots -type f 2>/dev/null | sort)
test -n "$files" || { echo "the script wrote no dump or screenshot"; exit 1; }
for file in $files; do
    test -s "$work/first/$file" || { echo "empty $file"; exit 1; }
    cmp "$work/first/$file" "$work/second/$file"
done
echo "identical:" $files
