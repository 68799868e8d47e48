#include "audio/AudioOutput.hpp"

#include <gtest/gtest.h>

TEST(AudioOutput, TheSilentOutputIsKnownByItsNameOnEverySystem)
{
    // As OpenAL Soft names its null output on Linux, and as its Windows builds name every device.
    EXPECT_TRUE(isSilentOutput("No Output"));
    EXPECT_TRUE(isSilentOutput("OpenAL Soft on No Output"));
    for (const char* device : {"", "OpenAL Soft", "Wave File Writer", "OpenAL Soft on Speakers (Realtek Audio)",
                               "No Output Device Here"})
        EXPECT_FALSE(isSilentOutput(device)) << device;
}
