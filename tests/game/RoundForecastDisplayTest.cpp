// The sounds the game forecasts ahead of each release, over whole games on scripted music: a forecast that a release
// will play a sound can be mixed the moment it is made, so it must never be wrong.

#include "support/RoundHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

struct RoundForecast : RoundHarness
{
    // Every beat a cue was forecast to play on must be a beat it played on, unless the game ended first.
    static void expectEveryForecastPlayed(const CountingCue& cue, sf::Time end, const char* name)
    {
        for (const auto& [beat, plays] : cue.forecasts)
        {
            if (plays && beat < end)
            {
                EXPECT_NE(std::find(cue.playedOn.begin(), cue.playedOn.end(), beat), cue.playedOn.end())
                    << name << " forecast for " << beat.asSeconds() << " s and not played";
            }
        }
    }

    // Whether every forecast of the cue from the `from`th to the one before the `to`th said it plays on `beat`.
    static bool forecastThroughout(const CountingCue& cue, sf::Time beat, std::size_t from, std::size_t to)
    {
        return from < to && std::all_of(cue.forecasts.begin() + static_cast<std::ptrdiff_t>(from),
                                        cue.forecasts.begin() + static_cast<std::ptrdiff_t>(to),
                                        [beat](const auto& word) { return word.first == beat && word.second; });
    }

    void playUntil(sf::Time offset)
    {
        while (base.offset < offset)
            ASSERT_EQ(frame(), Round::Outcome::Playing);
    }
};

} // namespace

TEST_F(RoundForecast, NoForecastIsWrongOverGamesOfRandomKeys)
{
    int plays = 0;
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        drawList.clear();
        for (ScriptedTrack* stem : {&base, &top, &bottom})
            *stem = ScriptedTrack();
        dash = CountingCue();
        zoop = CountingCue();
        blow = CountingCue();
        // The later games toggle the love, where presses alone open and close it.
        RoundOptions options;
        options.controls.loveMode = seed > 3 ? LoveMode::Toggle : LoveMode::Hold;
        start(seed, options);
        std::mt19937 keys(seed);
        const sf::Keyboard::Key directions[] = {sf::Keyboard::Up, sf::Keyboard::Down, sf::Keyboard::Left,
                                                sf::Keyboard::Right};
        sf::Keyboard::Key tapped = sf::Keyboard::Unknown;
        // Frames of 8 to 30 ms, as an unsteady machine gives them.
        while (frame(sf::milliseconds(8 + static_cast<int>(keys() % 23))) == Round::Outcome::Playing)
        {
            if (tapped != sf::Keyboard::Unknown)
                key(tapped, false);
            tapped = sf::Keyboard::Unknown;
            if (keys() % 12 == 0)
                key(tapped = directions[keys() % 4], true);
            // Shift goes down and up at random, as often as a beat or two.
            if (keys() % 40 == 0)
                key(sf::Keyboard::LShift, held.count(sf::Keyboard::LShift) == 0);
        }
        const sf::Time end = time.get();
        expectEveryForecastPlayed(dash, end, "dash");
        expectEveryForecastPlayed(zoop, end, "zoop");
        expectEveryForecastPlayed(blow, end, "blow");
        // Each start comes in its own release, on a half second.
        for (const CountingCue* cue : {&dash, &zoop, &blow})
            for (const sf::Time beat : cue->playedOn)
                EXPECT_EQ(beat.asMicroseconds() % 500000, 0) << beat.asSeconds();
        plays += dash.plays + zoop.plays + blow.plays;
        EXPECT_GT(blow.plays, 0) << "seed " << seed << ": no baseballer was killed, so blows went untried";
    }
    EXPECT_GT(plays, 100);
}

TEST_F(RoundForecast, AMoveAndALoveAreForecastFromTheFrameThatPollsThem)
{
    start();
    playUntil(sf::milliseconds(200));
    key(sf::Keyboard::Right, true);
    key(sf::Keyboard::LShift, true);
    const std::size_t polled = dash.forecasts.size();
    frame(); // polled, and forecast: the next frame posts them
    // Up to the frame that releases them, every word says so.
    playUntil(sf::milliseconds(500) - frameTime());
    const std::size_t released = dash.forecasts.size();
    playUntil(sf::milliseconds(600));
    EXPECT_TRUE(forecastThroughout(dash, sf::milliseconds(500), polled, released));
    EXPECT_TRUE(forecastThroughout(zoop, sf::milliseconds(500), polled, released));
    EXPECT_EQ(dash.playedOn, std::vector<sf::Time>{sf::milliseconds(500)});
    EXPECT_EQ(zoop.playedOn, std::vector<sf::Time>{sf::milliseconds(500)});
}

TEST_F(RoundForecast, ALoveThatMustWaitABeatIsForecastForTheBeatItReallyStartsOn)
{
    start();
    // Shift held from 0.3 s opens the circle at 0.5 s; let go and pressed again while it is open, the unlove and the
    // new love are both released at 1.0 s, where the love must wait for the circle to close; it starts at 1.5 s.
    playUntil(sf::milliseconds(300));
    key(sf::Keyboard::LShift, true);
    playUntil(sf::milliseconds(800));
    key(sf::Keyboard::LShift, false);
    frame();
    frame();
    key(sf::Keyboard::LShift, true);
    playUntil(sf::milliseconds(1600));
    EXPECT_EQ(zoop.playedOn, (std::vector<sf::Time>{sf::milliseconds(500), sf::milliseconds(1500)}));
    for (const auto& [beat, plays] : zoop.forecasts)
    {
        if (beat == sf::milliseconds(1000))
        {
            EXPECT_FALSE(plays);
        }
    }
    EXPECT_TRUE(std::any_of(zoop.forecasts.begin(), zoop.forecasts.end(),
                            [](const auto& word) { return word.first == sf::milliseconds(1500) && word.second; }));
}

TEST_F(RoundForecast, NothingIsForecastForAReleaseTheMusicEndsBefore)
{
    base.duration = sf::milliseconds(1240);
    start();
    held.insert(sf::Keyboard::Left);
    pending.push_back(sf::Event{});
    while (frame() == Round::Outcome::Playing)
    {
        key(sf::Keyboard::Left, true);
        frame();
        key(sf::Keyboard::Left, false);
    }
    for (const auto& [beat, plays] : dash.forecasts)
    {
        if (beat >= sf::milliseconds(1500))
        {
            EXPECT_FALSE(plays);
        }
    }
}
