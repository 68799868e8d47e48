#include "clip/AudioMixdown.hpp"

#include "audio/frameAt.hpp"

#include <algorithm>
#include <utility>

namespace
{

float gainOf(float volume)
{
    return std::clamp(volume, 0.f, 100.f) / 100.f;
}

// A sound already at the clip's rate and channels is taken as it is: the stems are megabytes each.
SoundData conform(SoundData& sound, unsigned sampleRate, unsigned channels)
{
    return sound.sampleRate == sampleRate && sound.channels == channels ? std::move(sound)
                                                                        : conformed(sound, sampleRate, channels);
}

std::vector<std::vector<float>> effectSounds(std::array<SoundData, AudioMixdown::CueCount>& cues, unsigned sampleRate,
                                             unsigned channels)
{
    std::vector<std::vector<float>> sounds;
    sounds.reserve(cues.size());
    for (SoundData& cue : cues)
        sounds.push_back(conform(cue, sampleRate, channels).samples);
    return sounds;
}

// How far before its frame a sound may start: the game acts on a beat once it is heard, the output latency and the
// player's audio offset after the stems played it.
const sf::Time LookBehind = sf::seconds(1.f);

} // namespace

float AudioMixdown::Gain::at(std::int64_t sample) const
{
    if (sample >= rampStart + RampSamples)
        return to;
    if (sample <= rampStart)
        return from;
    return from + (to - from) * static_cast<float>(sample - rampStart) / static_cast<float>(RampSamples);
}

AudioMixdown::AudioMixdown(std::array<SoundData, StemCount> stemSounds, std::array<SoundData, CueCount> cueSounds)
    : sampleRate(stemSounds[Base].sampleRate)
    , channels(stemSounds[Base].channels)
    , effects(std::make_unique<EffectsMixer>(effectSounds(cueSounds, sampleRate, channels), channels))
{
    for (int stem = 0; stem < StemCount; ++stem)
        stems[stem] = conform(stemSounds[stem], sampleRate, channels);
}

std::int64_t AudioMixdown::sampleAt(sf::Time at) const
{
    return std::max<std::int64_t>(0, frameAt(at, sampleRate));
}

void AudioMixdown::frame(sf::Time at, const Volumes& volumes, const std::vector<Start>& startedSounds)
{
    const std::int64_t sample = sampleAt(at);
    mixStemsTo(sample);
    for (int stem = 0; stem < StemCount; ++stem)
    {
        Gain& gain = gains[stem];
        const float target = gainOf(volumes[stem]);
        if (!started)
            gain = Gain{target, target, 0};
        else if (target != gain.to)
            gain = Gain{gain.at(sample), target, sample};
    }
    started = true;
    // Several starts of one sound on one beat are heard as one, as with the game's single voice per sound.
    for (const Start& start : startedSounds)
        effects->place(start.cue, sampleAt(start.at));
    handOnTo(sample - sampleAt(LookBehind));
}

void AudioMixdown::mixUntil(sf::Time at)
{
    const std::int64_t end = sampleAt(at);
    mixStemsTo(end);
    handOnTo(end);
}

void AudioMixdown::mixStemsTo(std::int64_t end)
{
    if (end <= mixed)
        return;
    const std::size_t first = stemMix.size();
    stemMix.resize(first + static_cast<std::size_t>(end - mixed) * channels, 0.f);
    for (std::int64_t sample = mixed; sample < end; ++sample)
    {
        float* out = &stemMix[first + static_cast<std::size_t>(sample - mixed) * channels];
        for (int stem = 0; stem < StemCount; ++stem)
        {
            const SoundData& sound = stems[stem];
            if (static_cast<std::size_t>(sample) >= sound.frames())
                continue;
            const float gain = gains[stem].at(sample);
            const float* in = &sound.samples[static_cast<std::size_t>(sample) * channels];
            for (unsigned c = 0; c < channels; ++c)
                out[c] += gain * in[c];
        }
    }
    mixed = end;
}

void AudioMixdown::handOnTo(std::int64_t end)
{
    end = std::min(end, mixed);
    if (end <= handedOn)
        return;
    const auto count = static_cast<std::size_t>(end - handedOn) * channels;
    effectMix.resize(count);
    effects->mix(effectMix.data(), static_cast<std::size_t>(end - handedOn));
    pending.reserve(pending.size() + count);
    const float* stemsThere = stemMix.data() + stemMixStart;
    for (std::size_t i = 0; i < count; ++i)
        pending.push_back(std::clamp(stemsThere[i] + effectMix[i], -1.f, 1.f));
    handedOn = end;
    // What is handed on is dropped from the front now and then, not a frame at a time.
    stemMixStart += count;
    if (stemMixStart * 2 > stemMix.size())
    {
        stemMix.erase(stemMix.begin(), stemMix.begin() + static_cast<std::ptrdiff_t>(stemMixStart));
        stemMixStart = 0;
    }
}
