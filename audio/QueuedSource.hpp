#pragma once

#include "audio/BufferQueue.hpp"

#include <SFML/Audio/SoundSource.hpp>

#include <cstddef>
#include <vector>

// An OpenAL source that plays a queue of buffers, filled by whoever feeds it (the effects stream). As an SFML sound
// source it keeps the audio device open while it lives and takes the player's effects volume like any other sound.
// Float samples go to OpenAL as they are where the library takes them, and as 16-bit samples elsewhere.
class QueuedSource : public sf::SoundSource, public BufferQueue
{
public:
    QueuedSource(unsigned sampleRate, unsigned channels);
    ~QueuedSource() override;
    QueuedSource(const QueuedSource&) = delete;
    QueuedSource& operator=(const QueuedSource&) = delete;

    int takePlayed() override;
    void push(const float* samples, std::size_t frames) override;
    bool ranDry() const override;
    void resume() override;

    void play() override;
    void pause() override;
    // Stops the source and empties its queue.
    void stop() override;

    // For starting it in one call with the stems.
    unsigned getSource() const { return m_source; }

private:
    unsigned sampleRate;
    unsigned channels;
    int format = 0;
    bool floats = false;
    std::vector<unsigned> spare;     // buffers off the queue, to fill again
    std::vector<unsigned> allocated; // every buffer made, to delete at the end
    std::vector<short> converted;
};

// How many frames at this rate the output mixes at a time (OpenAL Soft: 1024 at 44.1 kHz unless configured
// otherwise), from the current device's refresh; a period of 1024 frames at 44.1 kHz where it cannot tell.
std::size_t outputMixingPeriod(unsigned sampleRate);
