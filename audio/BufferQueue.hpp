#pragma once

#include <cstddef>

// What the effects stream needs of an audio source: a queue of buffers that the source plays through on its own,
// one after the other, and that the stream keeps topped up.
class BufferQueue
{
public:
    virtual ~BufferQueue() = default;

    // Takes the buffers played through since the last call off the queue and tells how many there were.
    virtual int takePlayed() = 0;
    // Appends a buffer of `frames` frames of interleaved samples.
    virtual void push(const float* samples, std::size_t frames) = 0;
    // Whether the source has played through every buffer it had and stopped.
    virtual bool ranDry() const = 0;
    // Plays on from the buffers queued since it ran dry.
    virtual void resume() = 0;
};
