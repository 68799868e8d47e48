/*
 * Decorates the round's seams: keyboard, joystick, clock, music stems and sound cues each forward
 * to the real source and hand what they saw or did to the RecordingWriter that beginRound makes.
 * beginRound seeds the game's random numbers and gives the writer that seed with the round's
 * options; roundReady, polled events, frameDone and roundOver then reach the writer in the order
 * they happen. The stem and cue wrappers and the clock wrapper use the writer without checking for
 * it, so they come after beginRound; the key and joystick wrappers write only once a writer
 * exists.
 */
#include "replay/GameRecorder.hpp"

#include "kit/Random.hpp"
#include "replay/StateDigest.hpp"

#include <random>
#include <utility>

// Each read of the real track is written with its stem and a letter for what was read: o for the
// playing offset, d for the duration, l for the output latency.
class GameRecorder::Track : public MusicTrack
{
public:
    Track(Stem stem, MusicTrack& real, RecordingWriter& writer)
        : stem(stem)
        , real(&real)
        , writer(&writer)
    {
    }

    sf::Time getPlayingOffset() const override
    {
        const sf::Time value = real->getPlayingOffset();
        writer->stemTime('o', stem, value);
        return value;
    }
    sf::Time getDuration() const override
    {
        const sf::Time value = real->getDuration();
        writer->stemTime('d', stem, value);
        return value;
    }
    sf::SoundSource::Status getStatus() const override
    {
        const sf::SoundSource::Status value = real->getStatus();
        writer->stemStatus(stem, static_cast<int>(value));
        return value;
    }
    float getVolume() const override
    {
        const float value = real->getVolume();
        writer->stemVolumeRead(stem, value);
        return value;
    }
    void setVolume(float volume) override
    {
        // A volume that is set is written before the real track takes it; reads are written after
        // they are made.
        writer->stemVolumeSet(stem, volume);
        real->setVolume(volume);
    }
    sf::Time getOutputLatency() const override
    {
        const sf::Time value = real->getOutputLatency();
        writer->stemTime('l', stem, value);
        return value;
    }

private:
    Stem stem;
    MusicTrack* real;
    RecordingWriter* writer;
};

// Only play is written, with the placement the real cue reports once it has been told to play;
// forecasts and placement reads pass through unwritten.
class GameRecorder::Sound : public SoundCue
{
public:
    Sound(Cue cue, SoundCue& real, RecordingWriter& writer)
        : cue(cue)
        , real(&real)
        , writer(&writer)
    {
    }
    void play() override
    {
        real->play();
        writer->sound(cue, real->getPlacement());
    }
    void forecast(sf::Time beat, sf::Time due, bool plays) override { real->forecast(beat, due, plays); }
    std::optional<sf::Time> getPlacement() const override { return real->getPlacement(); }

private:
    Cue cue;
    SoundCue* real;
    RecordingWriter* writer;
};

GameRecorder::GameRecorder(std::vector<std::ostream*> streams)
    : outputs(std::move(streams))
{
}

GameRecorder::~GameRecorder() = default;

kit::ActionMap::KeyState GameRecorder::keyState(kit::ActionMap::KeyState real)
{
    // The lambda captures this, so the key state it makes must not outlive the recorder; keys read
    // before beginRound are passed on but not written.
    return [this, real = std::move(real)](sf::Keyboard::Key key)
    {
        const bool down = real(key);
        if (writer)
            writer->key(static_cast<int>(key), down);
        return down;
    };
}

kit::JoystickState GameRecorder::joystickState(kit::JoystickState real)
{
    kit::JoystickState recorded;
    // Each lambda keeps a copy of the real state and writes a letter: c for connected, n for the
    // button count, b for a button, a for an axis. -1 stands where no button or axis applies, and
    // true and false are written as 1 and 0.
    recorded.isConnected = [this, real](unsigned pad)
    {
        const bool connected = real.isConnected(pad);
        if (writer)
            writer->pad('c', pad, -1, connected ? 1.f : 0.f);
        return connected;
    };
    recorded.getButtonCount = [this, real](unsigned pad)
    {
        const unsigned count = real.getButtonCount(pad);
        if (writer)
            writer->pad('n', pad, -1, static_cast<float>(count));
        return count;
    };
    recorded.isButtonPressed = [this, real](unsigned pad, unsigned button)
    {
        const bool pressed = real.isButtonPressed(pad, button);
        if (writer)
            writer->pad('b', pad, static_cast<int>(button), pressed ? 1.f : 0.f);
        return pressed;
    };
    recorded.getAxisPosition = [this, real](unsigned pad, sf::Joystick::Axis axis)
    {
        const float position = real.getAxisPosition(pad, axis);
        if (writer)
            writer->pad('a', pad, static_cast<int>(axis), position);
        return position;
    };
    return recorded;
}

void GameRecorder::beginRound(const RoundOptions& options)
{
    // A fresh seed each round, set on the game's generator and handed to the new writer.
    std::random_device device;
    const auto seed = static_cast<std::uint32_t>(device());
    kit::setRandomSeed(seed);
    writer = std::make_unique<RecordingWriter>(outputs, seed, options);
}

MusicTrack& GameRecorder::stem(int index, MusicTrack& real)
{
    // Kept behind unique_ptr so that the references handed back stay valid as the vector grows.
    tracks.push_back(std::make_unique<Track>(static_cast<Stem>(index), real, *writer));
    return *tracks.back();
}

SoundCue& GameRecorder::cue(int index, SoundCue& real)
{
    sounds.push_back(std::make_unique<Sound>(static_cast<Cue>(index), real, *writer));
    return *sounds.back();
}

kit::TimeSource GameRecorder::timeSource(kit::TimeSource real)
{
    // Every read of the real clock is written as it is made.
    return [this, real = std::move(real)]
    {
        const sf::Time now = real();
        writer->time(now);
        return now;
    };
}

void GameRecorder::roundReady()
{
    writer->endSetup();
}

void GameRecorder::polled(const sf::Event& event)
{
    writer->event(event);
}

void GameRecorder::frameDone(sf::Time frameTime, const Round& round)
{
    // Only a change is written: a replay answers a frame that says nothing with the last answer, hidden before any.
    const bool shown = round.getBeatIndicator().isShown();
    // Example: a round whose indicator is shown, shown, then hidden writes true at the first frame
    // and false at the third.
    if (shown != beatIndicatorShown)
        writer->beatIndicator(shown);
    beatIndicatorShown = shown;
    // Each frame closes with its time and a digest of the round's state.
    writer->endFrame(frameTime, digestRound(round));
}

void GameRecorder::roundOver(Round::Outcome outcome, bool stopped)
{
    // A stop by signal is written as stopped whatever the outcome; otherwise Closed is written as
    // closed and any other outcome as music.
    if (stopped)
        writer->end("stopped");
    else
        writer->end(outcome == Round::Outcome::Closed ? "closed" : "music");
}

bool GameRecorder::stopRequested() const
{
    // The stopSignals member watches from the recorder's construction to its destruction, so a
    // stop asked for while it records is seen here.
    return stopSignals.requested();
}
