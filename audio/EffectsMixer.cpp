/*
 * Keeps, for each sound, an ascending list of its start frames and a count of frames mixed that
 * only grows. place and withdraw edit the lists; mix adds each voice's overlap with the next block
 * into zeroed output, then forget drops the voices that can sound no more. Every public call holds
 * the one mutex.
 */
#include "audio/EffectsMixer.hpp"

#include <algorithm>
#include <utility>

EffectsMixer::EffectsMixer(std::vector<std::vector<float>> effectSounds, unsigned channelCount)
    : sounds(std::move(effectSounds))
    , channels(std::max(channelCount, 1u))
    , starts(sounds.size())
{
}

std::int64_t EffectsMixer::length(std::size_t sound) const
{
    return static_cast<std::int64_t>(sounds[sound].size() / channels);
}

std::int64_t EffectsMixer::place(std::size_t sound, std::int64_t frame, std::int64_t latest)
{
    const std::lock_guard<std::mutex> hold(lock);
    if (sound >= sounds.size())
        return -1;
    // A frame already mixed moves to the first unmixed one: asked for 1000 with 1200 mixed, it
    // starts at 1200, or is left unplaced when latest is below 1200.
    const std::int64_t at = std::max(frame, mixed);
    if (at > latest)
        return -1;
    std::vector<std::int64_t>& list = starts[sound];
    const auto where = std::lower_bound(list.begin(), list.end(), at);
    // A duplicate start is not added, so placing again at that frame changes nothing.
    if (where == list.end() || *where != at)
        list.insert(where, at);
    return at;
}

bool EffectsMixer::withdraw(std::size_t sound, std::int64_t frame)
{
    const std::lock_guard<std::mutex> hold(lock);
    if (sound >= sounds.size() || frame < mixed)
        return false;
    std::vector<std::int64_t>& list = starts[sound];
    const auto where = std::lower_bound(list.begin(), list.end(), frame);
    if (where == list.end() || *where != frame)
        return false;
    list.erase(where);
    return true;
}

std::int64_t EffectsMixer::getMixed() const
{
    const std::lock_guard<std::mutex> hold(lock);
    return mixed;
}

void EffectsMixer::mix(float* out, std::size_t frames)
{
    std::fill(out, out + frames * channels, 0.f);
    const std::lock_guard<std::mutex> hold(lock);
    const std::int64_t first = mixed;
    const std::int64_t end = first + static_cast<std::int64_t>(frames);
    for (std::size_t sound = 0; sound < sounds.size(); ++sound)
    {
        const std::vector<std::int64_t>& list = starts[sound];
        for (std::size_t i = 0; i < list.size() && list[i] < end; ++i)
        {
            // A voice sounds from its start to the sound's end or the next start of the same sound.
            std::int64_t stop = list[i] + length(sound);
            if (i + 1 < list.size())
                stop = std::min(stop, list[i + 1]);
            // Only the overlap is added: a start at 100 of a 50-frame sound, in a block of 120 to
            // 220, adds frames 120 to 150, read from the sound's frame 20.
            const std::int64_t from = std::max(first, list[i]);
            const std::int64_t to = std::min(end, stop);
            if (from >= to)
                continue;
            const float* in = sounds[sound].data() + (from - list[i]) * channels;
            float* at = out + (from - first) * channels;
            const std::size_t count = static_cast<std::size_t>(to - from) * channels;
            for (std::size_t s = 0; s < count; ++s)
                at[s] += in[s];
        }
    }
    mixed = end;
    forget(mixed);
}

void EffectsMixer::skip(std::int64_t frames)
{
    const std::lock_guard<std::mutex> hold(lock);
    mixed += std::max<std::int64_t>(frames, 0);
    forget(mixed);
}

void EffectsMixer::forget(std::int64_t until)
{
    // A voice is over once it has sounded to its end or the next start has begun; the last one of a sound is kept
    // while it still sounds.
    for (std::size_t sound = 0; sound < sounds.size(); ++sound)
    {
        std::vector<std::int64_t>& list = starts[sound];
        std::size_t over = 0;
        // Starts 100 and 130 of a 50-frame sound, until 140: the first goes, as the second began
        // at 130; the second is the last and sounds to 180, so it stays.
        while (over < list.size() &&
               (list[over] + length(sound) <= until || (over + 1 < list.size() && list[over + 1] <= until)))
            ++over;
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(over));
    }
}
