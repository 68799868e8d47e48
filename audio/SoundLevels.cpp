/*
 * Puts the player's saved volumes on each output: master on the listener, music as each stem's
 * gain, effects on the effects output.
 */
#include "audio/SoundLevels.hpp"

#include <SFML/Audio/Listener.hpp>

SoundLevels::SoundLevels(const SoundSettings& soundSettings)
    : settings(soundSettings)
    , muted(soundSettings.muted)
{
}

void SoundLevels::apply() const
{
    // Mute only zeroes the listener, so unmuting restores the saved master exactly.
    sf::Listener::setGlobalVolume(muted ? 0.f : settings.master);
}

void SoundLevels::applyTo(StreamedTrack& stem) const
{
    stem.setGain(settings.music);
}

void SoundLevels::applyTo(EffectsOutput& effects) const
{
    effects.setVolume(settings.effects);
}

void SoundLevels::toggleMute()
{
    muted = !muted;
    apply();
}
