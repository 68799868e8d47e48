#include "game/BeatIndicator.hpp"
#include "game/BeatClock.hpp"
#include "render/VertexBatch.hpp"
#include "support/ScriptedTime.hpp"
#include "support/ScriptedTrack.hpp"

#include <gtest/gtest.h>

namespace
{

// The indicator as the game runs it: on the beat clock's position, the stem's offset 47 ms ahead of what is heard.
struct IndicatorOnAClock
{
    static ScriptedTrack latentTrack()
    {
        ScriptedTrack track;
        track.latency = sf::microseconds(47400);
        return track;
    }

    ScriptedTrack track = latentTrack();
    ScriptedTime time;
    BeatClock clock{track, time.source()};
    BeatIndicator indicator;

    void hear(int ms, bool shown = true)
    {
        const sf::Time at = sf::milliseconds(ms) + track.latency;
        time.advance(at - track.offset);
        track.offset = at;
        clock.update();
        indicator.update(clock.getPosition(), shown);
    }
};

} // namespace

TEST(BeatIndicator, TheBallRollsIntoTheCupOnEachHalfSecondWhichLightsIt)
{
    struct Case
    {
        int heardMs;
        int step;
        bool lit;
    };
    // The cup lights on the half seconds the game acts on, not at the music's start.
    const Case cases[] = {{0, 0, false},   {24, 0, false},  {25, 1, false},   {100, 2, false},  {350, 7, false},
                          {474, 9, false}, {475, 0, false}, {499, 0, false},  {500, 0, true},   {524, 0, true},
                          {525, 1, true},  {574, 1, true},  {575, 2, false},  {600, 2, false},  {850, 7, false},
                          {1000, 0, true}, {1074, 1, true}, {1075, 2, false}, {5100, 2, false}, {5350, 7, false}};
    IndicatorOnAClock run;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heardMs);
        run.hear(c.heardMs);
        EXPECT_EQ(run.indicator.getStep(), c.step);
        EXPECT_EQ(run.indicator.isLit(), c.lit);
    }
}

TEST(BeatIndicator, HiddenItDrawsNothingAndShownItKeepsToItsCorner)
{
    IndicatorOnAClock run;
    run.indicator.setPosition(266.f, 7.f);
    VertexBatch batch;
    run.hear(520, false);
    run.indicator.appendTo(batch);
    EXPECT_TRUE(batch.getVertices().empty());
    EXPECT_TRUE(batch.getRuns().empty());

    // Shown, it keeps time all the same, and every corner of its picture lies within x 266 to 292, y 5 to 19.
    for (int ms : {530, 610, 860, 990})
    {
        run.hear(ms, true);
        batch.clear();
        run.indicator.appendTo(batch);
        ASSERT_FALSE(batch.getVertices().empty());
        for (const sf::Vertex& vertex : batch.getVertices())
        {
            EXPECT_GE(vertex.position.x, 266.f);
            EXPECT_LE(vertex.position.x, 293.f);
            EXPECT_GE(vertex.position.y, 5.f);
            EXPECT_LE(vertex.position.y, 20.f);
        }
    }
}
