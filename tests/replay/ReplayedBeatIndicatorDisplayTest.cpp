// A recording keeps whether the beat indicator showed, frame by frame, and its replay shows it the same: a frame
// that says nothing keeps the last answer, and a recording that never says shows none.

#include "replay/ReplaySession.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<bool> shownInEachFrame(const std::string& recording)
{
    std::istringstream in(recording);
    kit::MultiResourceCache cache;
    ReplaySession session(ReplaySession::read(in, "game.rec"), cache, MediaFolder());
    std::vector<bool> shown;
    while (session.step())
        shown.push_back(session.getRound().getBeatIndicator().isShown());
    return shown;
}

std::string frame(const std::string& words)
{
    return "f 16667 " + words + (words.empty() ? "" : " ") +
           "# 0000000000000000 00000000 00000000 00000000 00000000 00000000 00000000\n";
}

} // namespace

TEST(ReplayedBeatIndicator, ShowsWhereTheGameShowedIt)
{
    const std::string head = "brindlewick-replay 3\nseed 1\nsetup\n";
    EXPECT_EQ(shownInEachFrame(head + frame("") + frame("i=1") + frame("") + frame("i=0") + frame("") + "end music\n"),
              (std::vector<bool>{false, true, true, false, false}));
    // A recording of the version before the indicator.
    EXPECT_EQ(shownInEachFrame("brindlewick-replay 2\nseed 1\nsetup\n" + frame("") + frame("") + "end music\n"),
              (std::vector<bool>{false, false}));
}
