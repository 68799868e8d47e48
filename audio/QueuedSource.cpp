/*
 * Chooses the sample format once, float where OpenAL offers it and 16-bit otherwise, and recycles
 * buffers: takePlayed moves played buffers to spare, push refills a spare or makes a new one
 * recorded in allocated, and the destructor detaches and deletes them all. outputMixingPeriod
 * turns the device's refresh into frames.
 */
#include "audio/QueuedSource.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace
{
ALenum shortFormat(unsigned channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}
} // namespace

QueuedSource::QueuedSource(unsigned rate, unsigned channelCount)
    : sampleRate(rate)
    , channels(std::clamp(channelCount, 1u, 2u))
{
    floats = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    if (floats)
        format = alGetEnumValue(channels == 1 ? "AL_FORMAT_MONO_FLOAT32" : "AL_FORMAT_STEREO_FLOAT32");
    // A format of 0 or -1 is taken as unknown and falls back to 16-bit samples.
    if (format == 0 || format == -1)
    {
        floats = false;
        format = shortFormat(channels);
    }
    alGetError();
}

QueuedSource::~QueuedSource()
{
    QueuedSource::stop();
    // The buffers are detached first: OpenAL does not delete buffers still attached to a source.
    alSourcei(m_source, AL_BUFFER, 0);
    if (!allocated.empty())
        alDeleteBuffers(static_cast<ALsizei>(allocated.size()), allocated.data());
    alGetError();
}

int QueuedSource::takePlayed()
{
    ALint played = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &played);
    if (played <= 0)
        return 0;
    const std::size_t first = spare.size();
    spare.resize(first + static_cast<std::size_t>(played));
    alSourceUnqueueBuffers(m_source, played, spare.data() + first);
    return played;
}

void QueuedSource::push(const float* samples, std::size_t frames)
{
    ALuint buffer = 0;
    if (spare.empty())
    {
        alGenBuffers(1, &buffer);
        allocated.push_back(buffer);
    }
    else
    {
        buffer = spare.back();
        spare.pop_back();
    }
    const std::size_t count = frames * channels;
    if (floats)
    {
        alBufferData(buffer, format, samples, static_cast<ALsizei>(count * sizeof(float)),
                     static_cast<ALsizei>(sampleRate));
    }
    else
    {
        converted.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            converted[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
        alBufferData(buffer, format, converted.data(), static_cast<ALsizei>(count * sizeof(short)),
                     static_cast<ALsizei>(sampleRate));
    }
    alSourceQueueBuffers(m_source, 1, &buffer);
}

bool QueuedSource::ranDry() const
{
    ALint state = AL_INITIAL;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A source never played is AL_INITIAL, not stopped, so it does not count as dry.
    return state == AL_STOPPED;
}

void QueuedSource::resume()
{
    alSourcePlay(m_source);
}

void QueuedSource::play()
{
    alSourcePlay(m_source);
}

void QueuedSource::pause()
{
    alSourcePause(m_source);
}

void QueuedSource::stop()
{
    alSourceStop(m_source);
    // A stopped source has every queued buffer processed, so this moves them all to spare.
    takePlayed();
}

std::size_t outputMixingPeriod(unsigned sampleRate)
{
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context != nullptr ? alcGetContextsDevice(context) : nullptr;
    ALCint refresh = 0;
    if (device != nullptr)
        alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    // The refresh is the mixing rate over the period, rounded: 43 for 1024 frames at 44.1 kHz.
    const double seconds = refresh > 0 ? 1.0 / refresh : 1024.0 / 44100.0;
    // A refresh of 43 at 44100 Hz gives 44100 / 43, about 1025.6, rounded to 1026 frames.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * sampleRate)));
}
