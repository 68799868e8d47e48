#include "game/LoveSwitch.hpp"

#include "game/CommandBoard.hpp"

LoveSwitch::LoveSwitch(LoveMode loveMode)
    : mode(loveMode)
{
}

void LoveSwitch::post(bool pressed, bool released, CommandBoard& board, int loveCode)
{
    if (mode == LoveMode::Hold)
    {
        if (pressed)
            board.post("love", loveCode);
        if (released)
            board.post("unlove", OnHalfSecond);
        return;
    }
    if (!pressed)
        return;
    // A press the board refuses (its command already waits) asks for nothing new, so the switch stays as it is and
    // keeps to what the circle will do.
    const char* const name = on ? "unlove" : "love";
    if (board.has(name))
        return;
    board.post(name, on ? OnHalfSecond : loveCode);
    on = !on;
}

bool LoveSwitch::asksForLove(bool pressed, const CommandBoard& board) const
{
    if (mode == LoveMode::Hold)
        return pressed;
    return pressed && !on && !board.has("love");
}
