#include "audio/BeatCue.hpp"

#include "audio/frameAt.hpp"

BeatCue::BeatCue(EffectsMixer& effects, std::size_t number, SoundCue& ownVoice, unsigned rate)
    : mixer(&effects)
    , sound(number)
    , atOnce(&ownVoice)
    , sampleRate(rate)
{
}

BeatCue::BeatCue(EffectsOutput& output, std::size_t number)
    : BeatCue(output.getMixer(), number, output.getVoice(number), output.getSampleRate())
{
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
        placedAt = mixer->place(sound, frameAt(beat, sampleRate), frameAt(due, sampleRate));
}

void BeatCue::play()
{
    // Where the game acts on a beat before the output has mixed it, the sound still lands on the beat.
    if (placedAt < 0 && !played)
        placedAt = mixer->place(sound, frameAt(beat, sampleRate), frameAt(beat, sampleRate));
    played = true;
    if (placedAt >= 0)
    {
        placement = timeOfFrame(placedAt, sampleRate);
        return;
    }
    placement.reset();
    atOnce->play();
}
