#pragma once

#include "world/SoundCue.hpp"

#include <utility>
#include <vector>

// A sound that only counts how often it was started, and keeps what the game forecast for it and the beat each start
// came on.
struct CountingCue : SoundCue
{
    int plays = 0;
    sf::Time beat;
    std::vector<std::pair<sf::Time, bool>> forecasts; // every word, in order: the release's beat, and whether it plays
    std::vector<sf::Time> playedOn;                   // the beat of each start

    void play() override
    {
        ++plays;
        playedOn.push_back(beat);
    }
    void forecast(sf::Time release, sf::Time, bool plays) override
    {
        beat = release;
        forecasts.emplace_back(release, plays);
    }
};
