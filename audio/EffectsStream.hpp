#pragma once

#include "audio/BufferQueue.hpp"
#include "audio/EffectsMixer.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// Keeps an audio source fed from the effects mixer. The queue is short, about two of the output's mixing periods, so
// that a sound placed shortly before its beat still lands on it; and it is never let run out, since a source that
// stops and starts again has left the stems' frames behind. Should it run dry all the same (a feeder held up for
// longer than the queue lasts), the mixer is moved on to where the stems are before the source plays again.
class EffectsStream
{
public:
    // The queue holds bufferCount buffers of bufferFrames frames. stemFrame tells which frame of the stems the output
    // mixes next; it is asked only after the source ran dry.
    EffectsStream(EffectsMixer& mixer, BufferQueue& queue, std::size_t bufferFrames, int bufferCount,
                  std::function<std::int64_t()> stemFrame);
    ~EffectsStream();
    EffectsStream(const EffectsStream&) = delete;
    EffectsStream& operator=(const EffectsStream&) = delete;

    // Fills the whole queue, before the source starts.
    void prime();
    // Refills what the source has played through since the last call.
    void feed();
    // Feeds every `interval` on a thread of its own, until stop() or the end of the stream.
    void start(std::chrono::microseconds interval);
    void stop();

    int getDryRuns() const { return dryRuns; }

private:
    void pushBuffers(int count);

    EffectsMixer* mixer;
    BufferQueue* queue;
    std::size_t bufferFrames;
    int bufferCount;
    std::function<std::int64_t()> stemFrame;
    std::vector<float> scratch;
    std::atomic<int> dryRuns{0};
    std::atomic<bool> running{false};
    std::thread feeder;
};
