#!/usr/bin/env bash
# The love as a toggle, in the real game: with love_mode = "toggle" one tap of Shift opens the love circle on the
# next half second, and 2 s later, with nothing held, its rim is still there; a second tap closes it.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
watch_game toggle beatwatch.py
finish
