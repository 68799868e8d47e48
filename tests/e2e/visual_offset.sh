#!/usr/bin/env bash
# The visual offset moves the game's releases earlier than the heard beat: a game played with visual_offset_ms = 100
# dashes (timed by the sound each dash starts, with OpenAL Soft's wave writer) 100 ms before one played without it.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
cc -shared -fPIC -O2 -o "$WORK/beat_trace.so" "$(dirname "${BASH_SOURCE[0]}")/beat_trace.c" -ldl ||
    { fail "could not build the sound-start tracer"; finish; }
BEAT_TRACE_LIBRARY="$WORK/beat_trace.so" watch_game visual settings_watch.py
finish
