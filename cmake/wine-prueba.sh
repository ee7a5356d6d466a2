#!/bin/sh
# Runs a Windows test program under Wine for ctest. Wine may start helpers of its own from
# inside a test (its desktop process, a service) that inherit the test's output and live on
# after it, and ctest waits for that output to close: the test would stand until ctest's
# time-out. The output goes through a file instead, and is passed on when the program ends or
# when ctest stops it.
salida=$(mktemp)
trap 'kill "$hijo" 2>/dev/null; cat "$salida"; rm -f "$salida"; exit 143' TERM INT
wine "$@" >"$salida" 2>&1 </dev/null &
hijo=$!
wait "$hijo"
estado=$?
cat "$salida"
rm -f "$salida"
exit "$estado"
