#!/usr/bin/env bash
# The visual offset moves the game's releases earlier than the heard beat: a game played with visual_offset_ms = 100
# dashes (the frame that takes each move, timed as it is put into the window) 100 ms before one played without it.
# Its sounds stay on their beats (sounds_on_the_beat.sh).
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
cc -shared -fPIC -O2 -o "$WORK/present_trace.so" "$(dirname "${BASH_SOURCE[0]}")/present_trace.c" -ldl ||
    { fail "could not build the present tracer"; finish; }
PRESENT_TRACE_LIBRARY="$WORK/present_trace.so" watch_game visual settings_watch.py
finish
