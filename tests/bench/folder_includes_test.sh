#!/bin/sh
# folder_includes.sh finds each kind of include that breaks the folders'
# rules, names its file and line, and passes a tree that keeps them.
# usage: folder_includes_test.sh CHECK_SCRIPT
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/bench/loop" "$tree/bench/outputs/folder" "$tree/bench/sources/flight" "$tree/bench/sources/log" "$tree/bench/core"
# Allowed: a source of its own folder and of core, an output of core and the loop, the loop of core.
printf '#include "bench/sources/log/igc_log.h"\n#include "bench/core/flight_phase.h"\n' > "$tree/bench/sources/log/logged_flight.h"
printf '#include "bench/loop/live_output.h"\n#include "bench/core/logged_state.h"\n' > "$tree/bench/outputs/folder/replay_folder.h"
printf '#include "bench/core/cockpit_state.h"\n' > "$tree/bench/loop/live_output.h"
sh "$check" "$tree" || { echo "FAIL: a tree that keeps the rules was refused"; exit 1; }

printf '// a plot\n#include "bench/sources/flight/flight_model.h"\n' > "$tree/bench/outputs/folder/flight_plot.h"
printf '#include "bench/sources/log/log_source.h"\n' > "$tree/bench/loop/live_panel.cpp"
printf '\n\n#include "bench/outputs/window/live_window.h"\n' > "$tree/bench/loop/frame_loop.cpp"
printf '#  include "bench/sources/flight/flight_model.h"\n' > "$tree/bench/sources/log/log_live_source.h"
printf '// "bench/sources/log/x.h" in a comment is no include\n' > "$tree/bench/sources/flight/pilot.h"
report=$(sh "$check" "$tree")
status=$?
[ $status -eq 1 ] || { echo "FAIL: exit $status, not 1, for a tree that breaks the rules"; exit 1; }
for expected in \
  "bench/outputs/folder/flight_plot.h:2:.*(an output includes a source)" \
  "bench/loop/live_panel.cpp:1:.*(the loop includes a source)" \
  "bench/loop/frame_loop.cpp:3:.*(the loop includes an output)" \
  "bench/sources/log/log_live_source.h:1:.*(a source includes another source)"; do
  printf '%s\n' "$report" | grep -q "^$expected\$" || { echo "FAIL: not reported: $expected"; echo "$report"; exit 1; }
done
lines=$(printf '%s\n' "$report" | wc -l)
[ "$lines" -eq 4 ] || { echo "FAIL: $lines lines reported, the four breaks only expected:"; echo "$report"; exit 1; }
echo "ok"
