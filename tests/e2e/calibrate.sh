#!/usr/bin/env bash
# The audio and visual offsets, measured and used: on the calibration screen a key is pressed 120 ms after each heard
# beat, with OpenAL Soft's wave writer; Enter goes on to the picture, which three presses of Left move 30 ms earlier;
# Enter saves 120 ms (within a frame) for that output device and the visual offset of 30 ms into a new settings file,
# and a game played by that file dashes 90 ms later than one without it. The calibration screen and its picture are
# kept as pictures with GAMEWATCH_KEEP=folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
cc -shared -fPIC -O2 -o "$WORK/present_trace.so" "$(dirname "${BASH_SOURCE[0]}")/present_trace.c" -ldl ||
    { fail "could not build the present tracer"; finish; }
PRESENT_TRACE_LIBRARY="$WORK/present_trace.so" watch_game calibrate settings_watch.py
finish
