/*
 * Answers two questions from the settings: the audio offset an output device gets, its own before
 * offsetMs, and whether the beat indicator shows.
 */
#include "settings/PlayerSettings.hpp"

sf::Time AudioSettings::offsetFor(const std::string& device) const
{
    const auto own = deviceOffsets.find(device);
    return sf::milliseconds(own != deviceOffsets.end() ? own->second : offsetMs);
}

bool DisplaySettings::showsBeatIndicator(bool heard) const
{
    return beatIndicator == BeatIndicatorMode::On || (beatIndicator == BeatIndicatorMode::Auto && !heard);
}
