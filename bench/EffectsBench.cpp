// What the short sounds' stream costs: the effects mixer's work for a second of play, and the whole stream, its
// feeder and the output's mixing of one more source, beside the three stems as the game plays them. Run under
// xvfb-run is not needed; without a sound card run with ALSOFT_DRIVERS=null (scripts/bench.sh does).
#include "assets/Assets.hpp"
#include "assets/MediaFolder.hpp"
#include "audio/EffectsMixer.hpp"
#include "audio/EffectsOutput.hpp"
#include "audio/SoundData.hpp"
#include "audio/StreamedTrack.hpp"
#include "kit/MultiResourceCache.hpp"

#include <SFML/System/Sleep.hpp>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr unsigned Rate = 44100;
constexpr std::size_t Block = 256;

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One second of play a run, mixed a buffer at a time as the feeder mixes it, with every sound placed on every half
// second: more than any game plays.
void benchEffectsMixing(benchmark::State& state)
{
    const MediaFolder media;
    std::vector<std::vector<float>> sounds;
    for (const char* name : {"dash.wav", "zoop.wav", "blow.wav"})
        sounds.push_back(conformed(loadSoundData(media.sound(name)), Rate, 1).samples);
    EffectsMixer mixer(std::move(sounds), 1);
    std::vector<float> buffer(Block);
    for (auto _ : state)
    {
        const std::int64_t start = mixer.getMixed();
        for (std::int64_t half = 1; half <= 2; ++half)
            for (std::size_t sound = 0; sound < 3; ++sound)
                mixer.place(sound, start + half * Rate / 2);
        while (mixer.getMixed() < start + Rate)
        {
            mixer.mix(buffer.data(), Block);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}

// The three stems for three seconds, alone or with the short sounds' stream beside them: the processor time of the
// whole process (the stems' and the stream's threads and the output's mixer) for each second.
void benchEffectsStreamBesideTheStems(benchmark::State& state)
{
    const bool withEffects = state.range(0) != 0;
    const MediaFolder media;
    kit::MultiResourceCache cache;
    std::vector<const sf::SoundBuffer*> buffers;
    std::vector<std::shared_ptr<sf::SoundBuffer>> held;
    for (const char* name : {"dash", "zoop", "blow"})
    {
        held.push_back(loadSoundBuffer(cache, media, name));
        buffers.push_back(held.back().get());
    }
    double cores = 0.;
    for (auto _ : state)
    {
        StreamedTrack stems[3];
        const char* const files[] = {"music_base.wav", "music_top.wav", "music_bottom.wav"};
        for (int i = 0; i < 3; ++i)
            stems[i].openFromFile(media.sound(files[i]));
        std::unique_ptr<EffectsOutput> effects;
        std::vector<unsigned> alsoStarting;
        if (withEffects)
        {
            effects = std::make_unique<EffectsOutput>(buffers, Rate, [] { return std::int64_t(0); });
            alsoStarting.push_back(effects->getSource());
        }
        StreamedTrack::playTogether({&stems[0], &stems[1], &stems[2]}, alsoStarting);
        if (effects)
        {
            effects->keepFed();
            // A sound every half second, as a busy game plays them.
            for (int half = 1; half < 8; ++half)
                effects->getMixer().place(static_cast<std::size_t>(half % 3), half * Rate / 2);
        }
        sf::sleep(sf::milliseconds(500));
        const double before = processSeconds();
        sf::sleep(sf::seconds(3.f));
        cores = (processSeconds() - before) / 3.;
        if (effects && effects->getDryRuns() > 0)
            state.SkipWithError("the stream ran dry");
    }
    state.counters["cores"] = cores;
}

} // namespace

BENCHMARK(benchEffectsMixing)->Unit(benchmark::kMicrosecond);
BENCHMARK(benchEffectsStreamBesideTheStems)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
