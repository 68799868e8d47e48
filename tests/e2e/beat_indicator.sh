#!/usr/bin/env bash
# The beat made visible, in the real game: with beat_indicator = "on" the top-right corner moves with each half
# second and is the same at the same moment of the next; with sound and no settings it is the designed picture;
# muted it shows, and M hides and shows it at once; silent play (OpenAL Soft's null output) shows it too. The
# grabs are kept as pictures with GAMEWATCH_KEEP=folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
watch_game indicator beatwatch.py
watch_game designed beatwatch.py
watch_game muted beatwatch.py

# Silent play: the corner holds the indicator's face and outline.
# The window comes before the game's set-up, which a busy machine can hold up: the corner is looked at until it shows
# the indicator or ten seconds have gone by.
start_game "$BUILD" ALSOFT_DRIVERS=null
wait_for_window 10
deadline_after 10
shown=0
while [ "${shown:-0}" -lt 300 ] && [ "$NOW_MS" -lt "$DEADLINE_MS" ] && game_running; do
    sleep 0.1
    shown="$(timeout 10 import -window "$WINDOW" -crop 90x54+795+12 +repage -depth 8 txt:- 2>/dev/null |
        grep -ci -e '#F4EFE2' -e '#2E2A3F')"
    now_ms
done
kill -TERM "$GAME" 2>/dev/null
wait_for_end 10
[ "${shown:-0}" -ge 300 ] && pass "silent play shows the indicator ($shown window pixels of its face and outline)" ||
    fail "silent play: ${shown:-0} window pixels of the indicator's colours in the corner"
finish
