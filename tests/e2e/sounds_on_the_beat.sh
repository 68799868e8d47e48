#!/usr/bin/env bash
# Every sound a command makes lands on its beat's own sample, whatever the output's latency and the player's audio
# offset: dashes, loves and the blows of the baseballers they kill, heard through OpenAL Soft's wave writer and set
# against the game's own recording of what it started, with no offset and with one of 150 ms.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
watch_game onsets sound_watch.py
watch_game onsets_offset sound_watch.py
finish
