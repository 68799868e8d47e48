/*
 * prime fills the queue before the source starts; feed, run by the feeder thread from start(),
 * puts back as many buffers as the source played through, so the queue stays at bufferCount, and
 * after a dry run skips the mixer to the stems' frame, refills and resumes. stop(), and so the
 * destructor, ends and joins the thread.
 */
#include "audio/EffectsStream.hpp"

#include <utility>

EffectsStream::EffectsStream(EffectsMixer& effectsMixer, BufferQueue& bufferQueue, std::size_t frames, int count,
                             std::function<std::int64_t()> stems)
    : mixer(&effectsMixer)
    , queue(&bufferQueue)
    , bufferFrames(frames)
    , bufferCount(count)
    , stemFrame(std::move(stems))
    , scratch(frames * effectsMixer.getChannels())
{
}

EffectsStream::~EffectsStream()
{
    stop();
}

void EffectsStream::pushBuffers(int count)
{
    for (int i = 0; i < count; ++i)
    {
        mixer->mix(scratch.data(), bufferFrames);
        queue->push(scratch.data(), bufferFrames);
    }
}

void EffectsStream::prime()
{
    pushBuffers(bufferCount);
}

void EffectsStream::feed()
{
    const int played = queue->takePlayed();
    if (!queue->ranDry())
    {
        pushBuffers(played);
        return;
    }
    // The stems went on while this stream was silent: what it would have played then is past.
    ++dryRuns;
    const std::int64_t behind = stemFrame() - mixer->getMixed();
    if (behind > 0)
        mixer->skip(behind);
    prime();
    queue->resume();
}

void EffectsStream::start(std::chrono::microseconds interval)
{
    // Assigning to a std::thread that is still joinable terminates the program, so a running
    // feeder is ended first.
    stop();
    running = true;
    feeder = std::thread(
        [this, interval]
        {
            while (running)
            {
                feed();
                std::this_thread::sleep_for(interval);
            }
        });
}

void EffectsStream::stop()
{
    running = false;
    if (feeder.joinable())
        feeder.join();
}
