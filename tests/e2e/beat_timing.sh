#!/usr/bin/env bash
# How close to the heard beat the game acts: a direction key is tapped before each of more than twenty half seconds
# of one game, and the frame that dashes (the game's recording tells which it is; the moment it is put into the
# window is traced) is set against the moment that half second of the base stem was written to the output plus the
# output latency. Prints the delays and their spread.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
cc -shared -fPIC -O2 -o "$WORK/present_trace.so" "$(dirname "${BASH_SOURCE[0]}")/present_trace.c" -ldl ||
    { fail "could not build the present tracer"; finish; }
PRESENT_TRACE_LIBRARY="$WORK/present_trace.so" watch_game beats
finish
