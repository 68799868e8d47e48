#include "game/LoveSwitch.hpp"
#include "support/BeatDriver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Press
{
    int ms;
    bool pressed;
    bool released;
    const char* posts; // the command the love keys put on the board then, or "" for none
};

// Plays the presses frame by frame (10 ms frames); every command the board releases is taken at once, as the
// player takes them.
void play(LoveMode mode, const std::vector<Press>& presses)
{
    BeatDriver beats;
    LoveSwitch loveSwitch(mode);
    std::size_t next = 0;
    while (next < presses.size())
    {
        beats.step(sf::milliseconds(10));
        const int now = beats.track.offset.asMilliseconds();
        for (const char* name : {"love", "unlove"})
            beats.board.take(name);
        if (presses[next].ms != now)
        {
            loveSwitch.post(false, false, beats.board, OnHalfSecond);
            continue;
        }
        const Press& press = presses[next++];
        SCOPED_TRACE(now);
        const std::size_t before = beats.board.getCommands().size();
        loveSwitch.post(press.pressed, press.released, beats.board, OnHalfSecond);
        std::string posted;
        for (std::size_t i = before; i < beats.board.getCommands().size(); ++i)
            posted += (posted.empty() ? "" : " ") + beats.board.getCommands()[i].name;
        EXPECT_EQ(posted, press.posts);
    }
}

} // namespace

TEST(LoveSwitch, HeldAPressLovesAndAReleaseUnloves)
{
    play(LoveMode::Hold, {{100, true, false, "love"},
                          {700, false, true, "unlove"},
                          {1300, true, true, "love unlove"}, // a tap between two frames
                          {1400, false, false, ""}});
}

TEST(LoveSwitch, ToggledPressesLoveAndUnloveInTurnAndReleasesDoNothing)
{
    play(LoveMode::Toggle, {{100, true, false, "love"},
                            {120, false, true, ""},
                            {700, true, false, "unlove"},
                            {720, false, true, ""},
                            {1300, true, true, "love"},
                            // A second tap before the beat closes the circle once it is open, as a release would.
                            {1350, true, false, "unlove"},
                            // A third finds "love" still waiting: it asks for nothing, and the next press opens.
                            {1400, true, false, ""},
                            {2100, true, false, "love"}});
}
