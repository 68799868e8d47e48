// The effects mixer on a scripted sample clock: the stream is mixed block by block, as the output's feeder asks for
// it, and sounds are placed between the blocks.

#include "audio/EffectsMixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Two short sounds whose samples say which sound and which of its samples sounds where: 1.01, 1.02, ... and
// 2.01, 2.02, ...
EffectsMixer twoSounds(std::size_t frames = 10)
{
    std::vector<std::vector<float>> sounds(2);
    for (std::size_t i = 0; i < frames; ++i)
    {
        sounds[0].push_back(1.f + 0.01f * static_cast<float>(i + 1));
        sounds[1].push_back(2.f + 0.01f * static_cast<float>(i + 1));
    }
    return EffectsMixer(std::move(sounds), 1);
}

// The next `frames` frames of the stream.
std::vector<float> mixed(EffectsMixer& mixer, std::size_t frames)
{
    std::vector<float> out(frames, -9.f);
    mixer.mix(out.data(), frames);
    return out;
}

} // namespace

TEST(EffectsMixer, ASoundPlacedAheadLandsOnItsFrameAcrossBlocksAndSilenceFillsTheRest)
{
    EffectsMixer mixer = twoSounds();
    EXPECT_EQ(mixer.place(0, 70), 70);
    EXPECT_EQ(mixer.place(1, 72), 72);
    std::vector<float> stream;
    for (int block = 0; block < 4; ++block)
    {
        const std::vector<float> out = mixed(mixer, 25);
        stream.insert(stream.end(), out.begin(), out.end());
    }
    EXPECT_EQ(mixer.getMixed(), 100);
    EXPECT_EQ(stream[69], 0.f);
    EXPECT_FLOAT_EQ(stream[70], 1.01f);
    EXPECT_FLOAT_EQ(stream[71], 1.02f);
    // Two sounds at once are summed.
    EXPECT_FLOAT_EQ(stream[72], 1.03f + 2.01f);
    EXPECT_FLOAT_EQ(stream[79], 1.10f + 2.08f);
    EXPECT_FLOAT_EQ(stream[81], 2.10f);
    EXPECT_EQ(stream[82], 0.f);
    EXPECT_EQ(stream[0], 0.f);
}

TEST(EffectsMixer, ASoundPlacedLateLandsOnTheFirstFrameNotYetMixedUnlessThatIsTooLate)
{
    EffectsMixer mixer = twoSounds();
    mixed(mixer, 50);
    // Its frame is mixed already: it starts as soon as the stream can take it.
    EXPECT_EQ(mixer.place(0, 40), 50);
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 1.01f);
    // Later than the caller allows: left unplaced.
    EXPECT_EQ(mixer.place(1, 40, 50), -1);
    EXPECT_EQ(mixer.place(1, 40, 51), 51);
}

TEST(EffectsMixer, APlacedSoundCanBeTakenBackOnlyUntilItsFirstFrameIsMixed)
{
    EffectsMixer mixer = twoSounds();
    mixer.place(0, 10);
    mixer.place(1, 30);
    EXPECT_TRUE(mixer.withdraw(1, 30));
    EXPECT_FALSE(mixer.withdraw(1, 30)) << "no longer there";
    EXPECT_FALSE(mixer.withdraw(0, 11)) << "placed at another frame";
    mixed(mixer, 11);
    EXPECT_FALSE(mixer.withdraw(0, 10)) << "it has begun to sound";
    const std::vector<float> out = mixed(mixer, 30);
    EXPECT_FLOAT_EQ(out[0], 1.02f);
    EXPECT_EQ(out[20], 0.f) << "the sound taken back is not heard";
}

TEST(EffectsMixer, ASoundStartedAgainCutsItselfShortAndOnePlaceTwiceIsOneVoice)
{
    EffectsMixer mixer = twoSounds();
    mixer.place(0, 0);
    mixer.place(0, 4);
    mixer.place(0, 4);
    const std::vector<float> out = mixed(mixer, 20);
    EXPECT_FLOAT_EQ(out[3], 1.04f);
    EXPECT_FLOAT_EQ(out[4], 1.01f);
    EXPECT_FLOAT_EQ(out[13], 1.10f);
    EXPECT_EQ(out[14], 0.f);
    // Taking a later start back lets the earlier one sound to its end.
    mixer.place(1, 30);
    mixer.place(1, 33);
    EXPECT_TRUE(mixer.withdraw(1, 33));
    const std::vector<float> rest = mixed(mixer, 20);
    EXPECT_FLOAT_EQ(rest[13], 2.04f);
    EXPECT_FLOAT_EQ(rest[19], 2.10f);
}

TEST(EffectsMixer, SkippingLosesWhatWouldHaveSoundedThere)
{
    EffectsMixer mixer = twoSounds();
    mixer.place(0, 5);
    mixer.skip(8);
    EXPECT_EQ(mixer.getMixed(), 8);
    const std::vector<float> out = mixed(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 1.04f);
    EXPECT_EQ(out[7], 0.f);
}
