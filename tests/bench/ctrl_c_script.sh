#!/bin/bash
# `panel script` stopped by Ctrl-C in a long run: it says where it stopped
# and exits with 130. usage: ctrl_c_script.sh PANEL
set -u
panel="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf 'load fartelo\nshow\nrun 100000000 50\n' > "$folder/long.panel"
set -m                      # the job gets Ctrl-C as a terminal's job would (bash: also without a terminal)
"$panel" script "$folder/long.panel" > "$folder/out" 2> "$folder/errors" &
job=$!
tries=0
until [ -s "$folder/out" ] || [ $tries -ge 600 ]; do sleep 0.1; tries=$((tries + 1)); done
sleep 0.2
kill -INT "$job"
wait "$job"
echo "exit $?"
cat "$folder/errors"
