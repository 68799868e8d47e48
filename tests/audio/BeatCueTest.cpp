// A beat cue on a scripted sample clock: 1000 frames a second, so a beat at 1.5 s is frame 1500, and the stream is
// mixed by hand to where the output would have got.

#include "audio/BeatCue.hpp"
#include "world/CountingCue.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr unsigned Rate = 1000;

struct BeatCueFixture : ::testing::Test
{
    EffectsMixer mixer{{std::vector<float>(10, 1.f)}, 1};
    CountingCue atOnce;
    BeatCue cue{mixer, 0, atOnce, Rate};
    std::vector<float> stream;

    // The output mixes on to this frame.
    void mixTo(std::int64_t frame)
    {
        std::vector<float> out(static_cast<std::size_t>(frame - mixer.getMixed()));
        mixer.mix(out.data(), out.size());
        stream.insert(stream.end(), out.begin(), out.end());
    }

    static sf::Time ms(int milliseconds) { return sf::milliseconds(milliseconds); }
};

} // namespace

TEST_F(BeatCueFixture, AForecastInTimePlacesTheSoundOnItsBeatAndTheReleaseAddsNothing)
{
    mixTo(1300);
    cue.forecast(ms(1500), ms(1550), true);
    // Told again in the frames that follow: still one sound.
    mixTo(1400);
    cue.forecast(ms(1500), ms(1550), true);
    mixTo(1560);
    cue.play();
    EXPECT_EQ(atOnce.plays, 0);
    EXPECT_EQ(cue.getPlacement(), ms(1500));
    // Two moves released together are one dash.
    cue.play();
    EXPECT_EQ(atOnce.plays, 0);
    cue.forecast(ms(1500), ms(1550), false);
    mixTo(1600);
    EXPECT_EQ(stream[1499], 0.f);
    EXPECT_EQ(stream[1500], 1.f);
    EXPECT_EQ(stream[1509], 1.f);
    EXPECT_EQ(stream[1510], 0.f);
}

TEST_F(BeatCueFixture, AForecastTakenBackInTimeLeavesNothingAndTheReleaseThatComesStillPlays)
{
    mixTo(1300);
    cue.forecast(ms(1500), ms(1550), true);
    // A love that must wait a beat after all: nothing is mixed on the beat.
    cue.forecast(ms(1500), ms(1550), false);
    mixTo(1560);
    EXPECT_EQ(stream[1500], 0.f);
    // A sound forecast for a release and not played there is taken back when the next release is spoken of.
    cue.forecast(ms(2000), ms(2050), true);
    cue.forecast(ms(2500), ms(2550), false);
    mixTo(2600);
    EXPECT_EQ(stream[2000], 0.f);
    EXPECT_EQ(atOnce.plays, 0);
}

TEST_F(BeatCueFixture, AForecastTooLateForTheBeatLandsAsSoonAsTheStreamCanTakeItIfThatIsBeforeTheGameActs)
{
    mixTo(1520);
    cue.forecast(ms(1500), ms(1550), true);
    cue.play();
    EXPECT_EQ(cue.getPlacement(), ms(1520));
    EXPECT_EQ(atOnce.plays, 0);
    // Later than the game will act: left to the release, which plays it at once.
    mixTo(2560);
    cue.forecast(ms(2500), ms(2550), true);
    cue.play();
    EXPECT_EQ(atOnce.plays, 1);
    EXPECT_FALSE(cue.getPlacement());
    mixTo(2600);
    EXPECT_EQ(stream[1520], 1.f);
    EXPECT_EQ(stream[2560], 0.f);
}

TEST_F(BeatCueFixture, AReleaseNotForecastLandsOnItsBeatOnlyIfTheStreamHasNotReachedIt)
{
    // A player who hears the music early (a negative audio offset): the game acts before the output mixes the beat.
    cue.forecast(ms(1500), ms(1450), false);
    mixTo(1450);
    cue.play();
    EXPECT_EQ(cue.getPlacement(), ms(1500));
    // Otherwise it sounds at once, and a second start in the same release restarts it, as before.
    cue.forecast(ms(2000), ms(2050), false);
    mixTo(2050);
    cue.play();
    cue.play();
    EXPECT_EQ(atOnce.plays, 2);
    mixTo(2100);
    EXPECT_EQ(stream[1500], 1.f);
    EXPECT_EQ(stream[2000], 0.f);
}
