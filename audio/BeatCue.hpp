#pragma once

#include "audio/EffectsMixer.hpp"
#include "audio/EffectsOutput.hpp"
#include "world/SoundCue.hpp"

#include <cstddef>
#include <cstdint>

// A sound cue heard on its beat: a forecast that a release will play it places it in the effects mixer at the
// beat's frame, while the mixer has not reached it; the release's play() then finds it there and adds nothing. A
// forecast that comes too late for the beat places it as soon as the mixer can take it, unless that is later than
// the game will act on the beat; a play() that finds nothing placed sounds at once, through its own voice, as
// soon as the output can start it.
class BeatCue : public SoundCue
{
public:
    // `sound` is the sound's number in the mixer, whose frames are the stems' at this rate. atOnce plays the same
    // sound on its own voice.
    BeatCue(EffectsMixer& mixer, std::size_t sound, SoundCue& atOnce, unsigned sampleRate);
    // The output's sound of that number: placed in its stream, or else played on its own voice.
    BeatCue(EffectsOutput& output, std::size_t sound);

    void play() override;
    void forecast(sf::Time beat, sf::Time due, bool plays) override;
    std::optional<sf::Time> getPlacement() const override { return placement; }

private:
    void takeBack();

    EffectsMixer* mixer;
    std::size_t sound;
    SoundCue* atOnce;
    unsigned sampleRate;
    // The release the game last spoke of, where its sound is placed (-1 while it is not), and whether it played.
    sf::Time beat;
    std::int64_t placedAt = -1;
    bool played = false;
    std::optional<sf::Time> placement;
};
