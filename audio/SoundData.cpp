/*
 * Turns 16-bit samples, from a file or a loaded buffer, into floats by dividing by 32768, and
 * conforms a sound to a channel count and rate: channels first at the sound's own rate, by
 * copying, repeating a mono sample or averaging, then the rate by linear interpolation between
 * neighbouring frames.
 */
#include "audio/SoundData.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
SoundData fromShorts(const sf::Int16* samples, std::size_t count, unsigned sampleRate, unsigned channels)
{
    SoundData sound;
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    sound.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples.push_back(static_cast<float>(samples[i]) / 32768.f);
    return sound;
}
} // namespace

SoundData loadSoundData(const std::string& path)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        throw std::runtime_error("Cannot read the sound \"" + path + "\"");
    std::vector<sf::Int16> raw(static_cast<std::size_t>(file.getSampleCount()));
    // The vector is cut to the count actually read, which can be fewer than asked.
    raw.resize(static_cast<std::size_t>(file.read(raw.data(), raw.size())));
    return fromShorts(raw.data(), raw.size(), file.getSampleRate(), file.getChannelCount());
}

SoundData soundDataOf(const sf::SoundBuffer& buffer)
{
    return fromShorts(buffer.getSamples(), static_cast<std::size_t>(buffer.getSampleCount()), buffer.getSampleRate(),
                      buffer.getChannelCount());
}

SoundData conformed(const SoundData& sound, unsigned sampleRate, unsigned channels)
{
    // First the channels, at the sound's own rate.
    SoundData mixed;
    mixed.sampleRate = sound.sampleRate;
    mixed.channels = channels;
    const std::size_t frames = sound.frames();
    mixed.samples.resize(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const float* in = &sound.samples[i * sound.channels];
        float* out = &mixed.samples[i * channels];
        if (sound.channels == channels)
            std::copy(in, in + channels, out);
        else if (sound.channels == 1)
            std::fill(out, out + channels, in[0]);
        else
        {
            float sum = 0.f;
            for (unsigned c = 0; c < sound.channels; ++c)
                sum += in[c];
            // Stereo samples 0.2 and 0.6 give 0.4 on every output channel.
            std::fill(out, out + channels, sum / static_cast<float>(sound.channels));
        }
    }
    // An empty sound returns here, so frames - 1 below never wraps below zero.
    if (sound.sampleRate == sampleRate || frames == 0)
    {
        mixed.sampleRate = sampleRate;
        return mixed;
    }

    // Then the rate.
    SoundData resampled;
    resampled.sampleRate = sampleRate;
    resampled.channels = channels;
    const double step = static_cast<double>(sound.sampleRate) / sampleRate;
    // From 22050 to 44100 Hz the step is 0.5; 100 frames give floor(99 / 0.5) + 1 = 199, the last
    // at the source's final frame.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
    resampled.samples.resize(outFrames * channels);
    for (std::size_t i = 0; i < outFrames; ++i)
    {
        const double position = static_cast<double>(i) * step;
        const auto before = std::min(static_cast<std::size_t>(position), frames - 1);
        const std::size_t after = std::min(before + 1, frames - 1);
        // Position 1.5 mixes frames 1 and 2 half and half; after is held at the last frame.
        const auto weight = static_cast<float>(position - static_cast<double>(before));
        for (unsigned c = 0; c < channels; ++c)
            resampled.samples[i * channels + c] =
                mixed.samples[before * channels + c] * (1.f - weight) + mixed.samples[after * channels + c] * weight;
    }
    return resampled;
}
