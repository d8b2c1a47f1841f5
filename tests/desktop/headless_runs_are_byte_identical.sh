#!/usr/bin/env bash
# Runs the same script twice, each in a fresh folder with a fresh data dir,
# and requires byte-identical dumps and screenshots.
set -euo pipefail
bubble="$1"
script="$2"
assets="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in first second; do
    mkdir -p "$work/$run"
    (cd "$work/$run" && "$bubble" --headless --script "$script" --assets "$assets" \
        --data-dir "$work/$run/data" --size 720x1280 --frames 3)
done
for file in dumps/after-taps.json dumps/later.json shots/after-taps.png; do
    test -s "$work/first/$file" || { echo "missing $file"; exit 1; }
    cmp "$work/first/$file" "$work/second/$file"
done
echo "identical: dumps/after-taps.json dumps/later.json shots/after-taps.png"
