#pragma once

#include "input/Controls.hpp"

class CommandBoard;

// Turns the love keys and buttons into the board's "love" and "unlove". Held, a press opens the circle and a release
// closes it. Toggled, for a player who cannot hold a key for long, presses alone do both in turn and releases do
// nothing: what they would have asked for, the board and the player then carry out as for a press and a release.
class LoveSwitch
{
public:
    explicit LoveSwitch(LoveMode mode);

    // A frame's love actions: a love key or button pressed, one released. The love's beat code is the player's.
    void post(bool pressed, bool released, CommandBoard& board, int loveCode);

    // Whether a love key or button pressed now would put a new "love" on the board: held, every press does;
    // toggled, only one that opens the circle, and not while a love already waits.
    bool asksForLove(bool pressed, const CommandBoard& board) const;

    // Toggled: the last press that counted asked for the circle open.
    bool isOn() const { return on; }

private:
    LoveMode mode;
    bool on = false;
};
