#pragma once

#include "audio/EffectsMixer.hpp"
#include "audio/EffectsStream.hpp"
#include "audio/QueuedSource.hpp"
#include "audio/SoundEffect.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The short sounds of a game as the player hears them: mixed into one stream whose frames are the stems' (it starts
// with them, on their sample), so that each can be placed on its beat; and each as a voice of its own as well, for a
// sound the game could not place in time. The buffers belong to the resource cache and outlive this.
class EffectsOutput
{
public:
    // The stream plays at the stems' rate; stemFrame tells which frame of theirs the output mixes next (asked only
    // if the stream ever runs dry). The stream is filled with silence, ready to start.
    EffectsOutput(const std::vector<const sf::SoundBuffer*>& buffers, unsigned sampleRate,
                  std::function<std::int64_t()> stemFrame);
    ~EffectsOutput();
    EffectsOutput(const EffectsOutput&) = delete;
    EffectsOutput& operator=(const EffectsOutput&) = delete;

    // The stream's OpenAL source, to start in one call with the stems.
    unsigned getSource() const { return source.getSource(); }
    // Once the source plays, keeps it fed.
    void keepFed();
    // Starts the stream on its own, fed, where there are no stems to start it with.
    void playAlone();
    // Stops the stream at once: nothing more is mixed.
    void stop();

    // The player's effects volume, in percent, on the stream and the voices.
    void setVolume(float percent);

    EffectsMixer& getMixer() { return mixer; }
    SoundEffect& getVoice(std::size_t sound) { return *voices[sound]; }
    unsigned getSampleRate() const { return sampleRate; }
    // How often the stream ran dry and had to catch up with the stems.
    int getDryRuns() const { return stream.getDryRuns(); }

private:
    unsigned sampleRate;
    EffectsMixer mixer;
    QueuedSource source;
    EffectsStream stream;
    std::vector<std::unique_ptr<SoundEffect>> voices;
};
