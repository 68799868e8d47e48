#include "audio/EffectsOutput.hpp"

#include "audio/SoundData.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace
{

std::vector<std::vector<float>> monoSounds(const std::vector<const sf::SoundBuffer*>& buffers, unsigned sampleRate)
{
    // One mono stream, as the voices are mono sounds the output places in the middle: both are heard alike.
    std::vector<std::vector<float>> sounds;
    sounds.reserve(buffers.size());
    for (const sf::SoundBuffer* buffer : buffers)
        sounds.push_back(conformed(soundDataOf(*buffer), sampleRate, 1).samples);
    return sounds;
}

// A quarter of the output's mixing period a buffer, and two periods queued: the mixer takes a period at a time, so
// after each it still holds one while the feeder, which looks four times a period, tops it up again.
constexpr int BuffersPerPeriod = 4;
constexpr int PeriodsQueued = 2;

std::size_t bufferFrames(unsigned sampleRate)
{
    return std::max<std::size_t>(1, outputMixingPeriod(sampleRate) / BuffersPerPeriod);
}

} // namespace

EffectsOutput::EffectsOutput(const std::vector<const sf::SoundBuffer*>& buffers, unsigned rate,
                             std::function<std::int64_t()> stemFrame)
    : sampleRate(rate)
    , mixer(monoSounds(buffers, rate), 1)
    , source(rate, 1)
    , stream(mixer, source, bufferFrames(rate), BuffersPerPeriod * PeriodsQueued, std::move(stemFrame))
{
    for (const sf::SoundBuffer* buffer : buffers)
        voices.push_back(std::make_unique<SoundEffect>(*buffer));
    stream.prime();
}

EffectsOutput::~EffectsOutput()
{
    stop();
}

void EffectsOutput::keepFed()
{
    const auto period = std::chrono::microseconds(static_cast<std::chrono::microseconds::rep>(
        1e6 * static_cast<double>(outputMixingPeriod(sampleRate)) / sampleRate));
    stream.start(period / BuffersPerPeriod);
}

void EffectsOutput::playAlone()
{
    source.play();
    keepFed();
}

void EffectsOutput::stop()
{
    // The feeder goes first: the source's queue is its alone while it runs.
    stream.stop();
    source.stop();
}

void EffectsOutput::setVolume(float percent)
{
    source.setVolume(percent);
    for (const auto& voice : voices)
        voice->setVolume(percent);
}
