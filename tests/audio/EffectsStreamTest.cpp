// The effects stream against an output on a scripted sample clock: the output takes a mixing period from the queue
// at a time, as OpenAL Soft does, and the feeder looks in between.

#include "audio/EffectsStream.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{

// A source that plays its queue a period at a time; what it played is kept, frame by frame.
struct ScriptedOutput : BufferQueue
{
    std::deque<std::vector<float>> queued;
    std::size_t playedInFront = 0; // frames of the front buffer already played
    int playedBuffers = 0;
    bool stopped = false;
    int starved = 0; // periods that found the queue short
    std::vector<float> heard;

    int takePlayed() override
    {
        const int played = playedBuffers;
        playedBuffers = 0;
        return played;
    }
    void push(const float* samples, std::size_t frames) override { queued.emplace_back(samples, samples + frames); }
    bool ranDry() const override { return stopped; }
    void resume() override { stopped = false; }

    // The output mixes one period; a queue that runs out in it stops the source, as OpenAL's does.
    void mixPeriod(std::size_t frames)
    {
        if (stopped)
            return;
        for (std::size_t i = 0; i < frames; ++i)
        {
            if (queued.empty())
            {
                ++starved;
                stopped = true;
                return;
            }
            heard.push_back(queued.front()[playedInFront++]);
            if (playedInFront == queued.front().size())
            {
                queued.pop_front();
                playedInFront = 0;
                ++playedBuffers;
            }
        }
    }

    std::size_t framesQueued() const
    {
        std::size_t frames = 0;
        for (const auto& buffer : queued)
            frames += buffer.size();
        return frames - playedInFront;
    }
};

constexpr std::size_t Period = 1024;
constexpr std::size_t BufferFrames = Period / 4;
constexpr int Buffers = 8;

// A click of four full frames, streamed to the scripted output beside stems that are at `stems`.
struct EffectsStreamTest : ::testing::Test
{
    EffectsMixer mixer{{std::vector<float>(4, 1.f)}, 1};
    ScriptedOutput output;
    std::int64_t stems = 0;
    EffectsStream stream{mixer, output, BufferFrames, Buffers, [this] { return stems; }};

    void SetUp() override { stream.prime(); }

    // The output mixes a period, and the stems play it too.
    void playPeriod()
    {
        output.mixPeriod(Period);
        stems += Period;
    }
};

} // namespace

TEST_F(EffectsStreamTest, NeverRunsDryWhenTheFeederLooksFourTimesAPeriodAndLandsEachSoundOnItsFrame)
{
    EXPECT_EQ(output.framesQueued(), Period * 2);

    // Ten seconds: a period every 23.2 ms, the feeder every 5.8 ms, a click placed ahead of every half second.
    for (int period = 0; period < 430; ++period)
    {
        for (int look = 0; look < 4; ++look)
        {
            stream.feed();
            const std::int64_t next = (mixer.getMixed() / 22050 + 1) * 22050;
            mixer.place(0, next);
        }
        playPeriod();
        // After each period at least one more is queued, and never more than two.
        EXPECT_GE(output.framesQueued(), Period);
        EXPECT_LE(output.framesQueued(), 2 * Period);
    }
    EXPECT_EQ(output.starved, 0);
    EXPECT_EQ(stream.getDryRuns(), 0);
    for (std::size_t beat = 22050; beat < output.heard.size(); beat += 22050)
    {
        EXPECT_EQ(output.heard[beat - 1], 0.f) << beat;
        EXPECT_EQ(output.heard[beat], 1.f) << beat;
    }
}

TEST_F(EffectsStreamTest, AFeederHeldUpForAPeriodStillKeepsItFed)
{
    for (int period = 0; period < 100; ++period)
    {
        // The feeder misses every other period altogether.
        if (period % 2 == 0)
            stream.feed();
        output.mixPeriod(Period);
    }
    EXPECT_EQ(output.starved, 0);
}

TEST_F(EffectsStreamTest, AfterRunningDryItCatchesUpWithTheStemsBeforePlayingOn)
{
    // Held up for three periods while the stems went on.
    for (int period = 0; period < 3; ++period)
    {
        playPeriod();
    }
    ASSERT_TRUE(output.ranDry());
    const std::size_t heardBefore = output.heard.size();
    mixer.place(0, stems + 100);
    stream.feed();
    EXPECT_EQ(stream.getDryRuns(), 1);
    EXPECT_FALSE(output.ranDry());
    output.mixPeriod(Period);
    // The stream's next frame is the stems' next one again: the click sounds 100 frames after the restart.
    ASSERT_GT(output.heard.size(), heardBefore + 100);
    EXPECT_EQ(output.heard[heardBefore + 99], 0.f);
    EXPECT_EQ(output.heard[heardBefore + 100], 1.f);
}
