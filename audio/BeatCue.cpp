#include "audio/BeatCue.hpp"

#include <cmath>

BeatCue::BeatCue(EffectsMixer& effects, std::size_t number, SoundCue& ownVoice, unsigned rate)
    : mixer(&effects)
    , sound(number)
    , atOnce(&ownVoice)
    , sampleRate(rate)
{
}

std::int64_t BeatCue::frameAt(sf::Time time) const
{
    return std::llround(static_cast<double>(time.asMicroseconds()) * sampleRate / 1e6);
}

void BeatCue::takeBack()
{
    if (placedAt >= 0 && mixer->withdraw(sound, placedAt))
        placedAt = -1;
}

void BeatCue::forecast(sf::Time nextBeat, sf::Time due, bool plays)
{
    if (nextBeat != beat)
    {
        // The release before is over: what was placed for it and not played goes, where it still can.
        if (!played)
            takeBack();
        beat = nextBeat;
        placedAt = -1;
        played = false;
    }
    if (played)
        return;
    if (!plays)
        takeBack();
    else if (placedAt < 0)
        placedAt = mixer->place(sound, frameAt(beat), frameAt(due));
}

void BeatCue::play()
{
    // Where the game acts on a beat before the output has mixed it, the sound still lands on the beat.
    if (placedAt < 0 && !played)
        placedAt = mixer->place(sound, frameAt(beat), frameAt(beat));
    played = true;
    if (placedAt >= 0)
    {
        placement = sf::microseconds(std::llround(static_cast<double>(placedAt) * 1e6 / sampleRate));
        return;
    }
    placement.reset();
    atOnce->play();
}
