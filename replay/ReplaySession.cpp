/*
 * Replays one game, from a recording or from an input script, by running the real Round against a
 * Feed. The Feed answers every question the game asks of the outside: time, music stems, keys,
 * pads and polled events. Track and Sound stand in for the audio; they read from the feed and log
 * what the game sets or starts into the shared ReplayFrame. Each step moves the feed to the next
 * frame, runs one round frame and digests the round. For a recording it then compares the digest
 * and the started sounds with what was recorded, and it draws the picture. The feed must exist
 * before the tracks that hold it, and the seed must be set before the Round is made.
 */
#include "replay/ReplaySession.hpp"

#include "app/Settings.hpp"
#include "app/fileProblem.hpp"
#include "input/Bindings.hpp"
#include "kit/Random.hpp"
#include "render/presentCanvas.hpp"
#include "replay/ReplayFormatError.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

// Where a replayed game's outside comes from.
class ReplaySession::Feed
{
public:
    virtual ~Feed() = default;
    // Moves to frame `index` (the setup before the first); false when the file holds no such frame.
    virtual bool begin(std::size_t index, sf::Time& frameTime) = 0;
    // Each query below answers one call the game makes during a frame; the two feeds differ only
    // in where the answers come from.
    virtual sf::Time now() = 0;
    virtual sf::Time stemTime(char kind, Stem stem) = 0;
    virtual int status(Stem stem) = 0;
    // `lastSet` is the volume the game last set on the stem, returned when the feed has no answer
    // of its own.
    virtual float volume(Stem stem, float lastSet) = 0;
    virtual bool key(sf::Keyboard::Key key) = 0;
    // A pad question, named as a recording names it ("jc:0", "jb:0:6", ...); a script plays no pads.
    virtual float pad(const std::string& question) = 0;
    virtual void poll(kit::ActionMap& actions) = 0;
    // Whether the game showed its beat indicator in the frame.
    virtual bool beatIndicator() = 0;
};

namespace
{

// Answers from a recording, frame by frame. A question is answered by the next answer of its key in the frame; a
// replay that has parted from its recording can ask more often than it was asked, and then gets the last answer.
class RecordingFeed : public ReplaySession::Feed
{
public:
    // The setup tokens are loaded at once, so questions the game asks while the Round is built get
    // the setup's answers.
    explicit RecordingFeed(const Recording& recording)
        : recording(recording)
    {
        load(recording.setup);
    }

    bool begin(std::size_t index, sf::Time& frameTime) override
    {
        // Past the last recorded frame the replay stops.
        if (index >= recording.frames.size())
            return false;
        const RecordedFrame& frame = recording.frames[index];
        load(frame.tokens);
        events = &frame.events;
        frameTime = frame.frameTime;
        return true;
    }

    sf::Time now() override { return sf::microseconds(whole("t")); }
    sf::Time stemTime(char kind, Stem stem) override
    {
        return sf::microseconds(whole(std::string(1, kind) + ":" + stemName(stem)));
    }
    int status(Stem stem) override
    {
        // A stem whose status was never recorded reads as Playing.
        return static_cast<int>(whole(std::string("s:") + stemName(stem), sf::SoundSource::Playing));
    }
    float volume(Stem stem, float lastSet) override
    {
        const std::string* value = answer(std::string("v:") + stemName(stem));
        // With no recorded volume answer, the volume the game set last comes back.
        return value ? std::stof(*value) : lastSet;
    }
    bool key(sf::Keyboard::Key code) override { return whole("k:" + std::to_string(static_cast<int>(code))) != 0; }
    float pad(const std::string& question) override
    {
        const std::string* value = answer(question);
        return value ? std::stof(*value) : 0.f;
    }
    bool beatIndicator() override { return whole("i") != 0; }
    void poll(kit::ActionMap& actions) override
    {
        // Before the first frame no events are loaded, so a poll then just clears the queue.
        if (events)
            actions.replaceEvents(*events);
        else
            actions.clearEvents();
    }

private:
    // The queues are refilled for each frame, but `last` is kept, so a key the frame did not
    // record still answers with its value from an earlier frame. The queues hold pointers into the
    // recording's tokens, so the recording must outlive the feed.
    void load(const std::vector<ReplayToken>& tokens)
    {
        for (auto& queue : answers)
            queue.second.clear();
        for (const ReplayToken& token : tokens)
            if (token.hasValue)
                answers[token.key].push_back(&token.value);
    }

    // Each ask takes the next queued answer for its key, and once the queue is empty the last
    // answer taken repeats. A frame holding "t=100 t=200" answers 100, then 200, then 200 again. A
    // key never answered gives null.
    const std::string* answer(const std::string& key)
    {
        auto& queue = answers[key];
        if (!queue.empty())
        {
            last[key] = queue.front();
            queue.pop_front();
        }
        const auto found = last.find(key);
        return found == last.end() ? nullptr : found->second;
    }

    long long whole(const std::string& key, long long otherwise = 0)
    {
        const std::string* value = answer(key);
        // The text was checked by parseToken when the file was read, so stoll reads it as a whole
        // number.
        return value ? std::stoll(*value) : otherwise;
    }

    const Recording& recording;
    const std::vector<sf::Event>* events = nullptr;
    std::map<std::string, std::deque<const std::string*>> answers;
    std::map<std::string, const std::string*> last;
};

// Answers from a script: the music, and the time, move on by a steady 1/60 s a frame; the keys do what the
// script's steps say at their times.
class ScriptFeed : public ReplaySession::Feed
{
public:
    ScriptFeed(const InputScript& script, sf::Time musicLength)
        : script(script)
        , length(musicLength)
    {
    }

    bool begin(std::size_t index, sf::Time& frameTime) override
    {
        // One frame past the music's end, so the game sees its stem stop as it would.
        if (elapsed >= length && index > 0 && stopped)
            return false;
        // Frame times are differences of whole script times, so their sum never drifts: scriptTime
        // gives 16666, 33333 and 50000 µs for frames 1 to 3, making frames of 16666, 16667 and
        // 16667 µs.
        frameTime = ReplaySession::scriptTime(index + 1) - ReplaySession::scriptTime(index);
        elapsed = ReplaySession::scriptTime(index + 1);
        // The refusal above reads elapsed and stopped from the previous frame. So the frame that
        // first reaches the length still plays, with its stems reported stopped, and the frame
        // after it is refused.
        stopped = elapsed >= length;
        return true;
    }

    sf::Time now() override { return elapsed; }
    sf::Time stemTime(char kind, Stem) override
    {
        if (kind == 'd')
            return length;
        // A stopped stem reports offset zero; the output latency is always zero.
        if (kind == 'o')
            return stopped ? sf::Time::Zero : elapsed;
        return sf::Time::Zero;
    }
    int status(Stem) override { return stopped ? sf::SoundSource::Stopped : sf::SoundSource::Playing; }
    // Nothing but the game changes a scripted stem's volume, so the volume is what the game last
    // set.
    float volume(Stem, float lastSet) override { return lastSet; }
    bool key(sf::Keyboard::Key code) override { return held.count(code) > 0; }
    float pad(const std::string&) override { return 0.f; }
    bool beatIndicator() override { return false; }
    void poll(kit::ActionMap& actions) override
    {
        actions.clearEvents();
        // Keys pressed by a Press step in the last frame are released first, so a Press is down
        // for exactly one frame.
        for (sf::Keyboard::Key code : releases)
            push(actions, code, false);
        releases.clear();
        // Every step due by the frame's time is sent, in order. An Up step releases its key, while
        // Down and Press hold it, and a Press also queues its release for the next poll.
        while (nextStep < script.steps.size() && script.steps[nextStep].at <= elapsed)
        {
            const InputScript::Step& step = script.steps[nextStep++];
            push(actions, step.key, step.action != InputScript::Action::Up);
            if (step.action == InputScript::Action::Press)
                releases.push_back(step.key);
        }
    }

private:
    // `held` mirrors the pushed events, so key() agrees with what the game polled.
    void push(kit::ActionMap& actions, sf::Keyboard::Key code, bool down)
    {
        sf::Event event{};
        event.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        event.key.code = code;
        actions.pushEvent(event);
        if (down)
            held.insert(code);
        else
            held.erase(code);
    }

    const InputScript& script;
    sf::Time length;
    sf::Time elapsed;
    bool stopped = false;
    std::size_t nextStep = 0;
    std::set<sf::Keyboard::Key> held;
    std::vector<sf::Keyboard::Key> releases;
};

// The base stem's length, from its file's header: a script needs no audio device.
sf::Time baseStemLength(const MediaFolder& media)
{
    // Only the file's header is read for the duration; no audio device is opened.
    const std::string path = media.sound("music_base.wav");
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        throw std::runtime_error("Failed to open the music \"" + path + "\"");
    return file.getDuration();
}

} // namespace

// A stem answered by the feed; what the game sets on it goes into the frame's report.
class ReplaySession::Track : public MusicTrack
{
public:
    Track(Stem stem, Feed& feed, ReplayFrame& frame)
        : stem(stem)
        , feed(&feed)
        , frame(&frame)
    {
    }

    // Reading the base stem's offset also stores it as the frame's music time; this is the only
    // place that time is updated.
    sf::Time getPlayingOffset() const override
    {
        const sf::Time offset = feed->stemTime('o', stem);
        if (stem == Stem::Base)
            frame->musicTime = offset;
        return offset;
    }
    sf::Time getDuration() const override { return feed->stemTime('d', stem); }
    sf::SoundSource::Status getStatus() const override
    {
        return static_cast<sf::SoundSource::Status>(feed->status(stem));
    }
    // The frame's volumes hold what the game set, which the feed returns when it has no recorded
    // answer.
    float getVolume() const override { return feed->volume(stem, frame->volumes[static_cast<int>(stem)]); }
    void setVolume(float volume) override
    {
        // Each set is logged in order for the frame's report and remembered for getVolume.
        frame->volumeSets.emplace_back(stem, volume);
        frame->volumes[static_cast<int>(stem)] = volume;
    }
    sf::Time getOutputLatency() const override { return feed->stemTime('l', stem); }

private:
    Stem stem;
    Feed* feed;
    ReplayFrame* frame;
};

class ReplaySession::Sound : public SoundCue
{
public:
    Sound(Cue cue, ReplayFrame& frame)
        : cue(cue)
        , frame(&frame)
    {
    }
    // The sound is logged with the release time of the last forecast; before any forecast that is
    // the default zero time.
    void play() override { frame->soundsStarted.push_back({cue, beat}); }
    void forecast(sf::Time release, sf::Time, bool) override { beat = release; }
    std::optional<sf::Time> getPlacement() const override { return beat; }

private:
    Cue cue;
    ReplayFrame* frame;
    sf::Time beat;
};

ReplaySession::Source ReplaySession::open(const std::string& path)
{
    // A folder opens as a file that reads nothing; it is named for what it is.
    errno = 0;
    // errno was cleared just before, so fileProblem reads the error from this open.
    std::ifstream in(path, std::ios::binary);
    std::error_code ignored;
    // A folder can open as a stream that reads nothing, so it is checked separately to give a
    // clear message.
    if (!in || std::filesystem::is_directory(path, ignored))
        throw std::runtime_error("Cannot open the replay \"" + path + "\": " + fileProblem(path, errno));
    return read(in, path);
}

ReplaySession::Source ReplaySession::read(std::istream& in, const std::string& name)
{
    Source source;
    source.name = name;
    std::string first;
    // The first line is peeked and the stream put back, so the chosen reader sees its header.
    // clear() undoes the eof that a one-line source leaves, so that the seek can work.
    const std::istream::pos_type start = in.tellg();
    std::getline(in, first);
    in.clear();
    in.seekg(start);
    source.isScript = isInputScriptStart(first);
    if (source.isScript)
        source.script = readInputScript(in, name);
    else
        source.recording = readRecording(in, name);
    return source;
}

kit::JoystickState ReplaySession::replayedPads()
{
    // Builds keys as a recording writes them: 'b', pad 0 and button 6 give "jb:0:6", and a
    // negative detail leaves the detail off.
    const auto question = [](char kind, unsigned pad, int detail)
    {
        std::string text = std::string("j") + kind + ":" + std::to_string(pad);
        if (detail >= 0)
            text += ":" + std::to_string(detail);
        return text;
    };
    kit::JoystickState pads;
    // Each lambda reaches the feed through `this` at call time, so they can be made, as in the
    // constructor's initializer, before the feed exists.
    pads.isConnected = [this, question](unsigned pad) { return feed->pad(question('c', pad, -1)) != 0.f; };
    pads.getButtonCount = [this, question](unsigned pad)
    { return static_cast<unsigned>(feed->pad(question('n', pad, -1))); };
    pads.isButtonPressed = [this, question](unsigned pad, unsigned button)
    { return feed->pad(question('b', pad, static_cast<int>(button))) != 0.f; };
    pads.getAxisPosition = [this, question](unsigned pad, sf::Joystick::Axis axis)
    { return feed->pad(question('a', pad, static_cast<int>(axis))); };
    return pads;
}

sf::Time ReplaySession::scriptTime(std::size_t frames)
{
    // Whole microseconds since frame 0, rounded down. Each value comes from the frame count
    // directly, so 60 frames give exactly one second and rounding never accumulates.
    return sf::microseconds(static_cast<sf::Int64>(frames) * 1000000 / 60);
}

ReplaySession::ReplaySession(Source replaySource, kit::MultiResourceCache& cache, MediaFolder mediaFolder)
    : source(std::move(replaySource))
    , media(std::move(mediaFolder))
    , actions([this](sf::Keyboard::Key key) { return feed->key(key); }, replayedPads())
{
    // The feed comes first, because the tracks and sounds keep references to it and to `frame`.
    if (source.isScript)
        feed = std::make_unique<ScriptFeed>(source.script, baseStemLength(media));
    else
        feed = std::make_unique<RecordingFeed>(source.recording);
    for (int i = 0; i < StemCount; ++i)
        tracks.push_back(std::make_unique<Track>(static_cast<Stem>(i), *feed, frame));
    for (int i = 0; i < CueCount; ++i)
        sounds.push_back(std::make_unique<Sound>(static_cast<Cue>(i), frame));

    // The canvas is created only once, while it has no size yet.
    if (canvas().getSize().x == 0)
        canvas().create(CANVAS_WIDTH, CANVAS_HEIGHT);
    bindCloseAction(actions);
    pictures = std::make_unique<RoundPictures>(cache, media);

    // The seed is set before the Round exists, so every random draw the game makes follows the
    // recorded sequence.
    kit::setRandomSeed(source.isScript ? source.script.seed : source.recording.seed);
    // The Round takes the first three stems and the first three cues by position.
    const RoundSounds roundSounds{*tracks[0], *tracks[1], *tracks[2], *sounds[0], *sounds[1], *sounds[2]};
    // A recording plays by the controls and the offsets it was played by; a script by the game's own.
    const RoundOptions options = source.isScript ? RoundOptions() : source.recording.options;
    round = std::make_unique<Round>(
        pictures->media(), roundSounds, drawList, actions, [this] { return feed->now(); }, options);
}

ReplaySession::~ReplaySession()
{
    // The round's drawables go before the list that names them.
    round.reset();
}

std::size_t ReplaySession::getFrameCount() const
{
    if (!source.isScript)
        return source.recording.frames.size();
    // Counts frames until the script time reaches the music's length, then adds one. For a
    // one-second stem the loop stops at 60 and the count is 61.
    std::size_t frames = 0;
    const sf::Time length = baseStemLength(media);
    while (scriptTime(frames) < length)
        ++frames;
    return frames + 1;
}

bool ReplaySession::step()
{
    // Once the round has stopped playing, no further frames run.
    if (ended)
        return false;
    sf::Time frameTime;
    // The music time carries over from the last frame, since only a read of the base stem's offset
    // changes it.
    const sf::Time musicTime = frame.musicTime;
    if (!feed->begin(next, frameTime))
        return false;
    frame.index = next;
    frame.line = source.isScript ? 0 : source.recording.frames[next].line;
    frame.frameTime = frameTime;
    frame.musicTime = musicTime;
    frame.volumeSets.clear();
    frame.soundsStarted.clear();
    ++next;

    const Round::Outcome outcome = round->frame(
        frameTime, [this] { feed->poll(actions); }, feed->beatIndicator());
    // A frame in which the round stops playing is neither drawn nor followed by another.
    frame.drawn = outcome == Round::Outcome::Playing;
    ended = !frame.drawn;
    frame.shownAt = round->getBeatClock().getPosition();
    frame.digest = digestRound(*round);

    // A script has nothing to compare against, so its frames always count as matched.
    frame.matched = true;
    frame.difference.clear();
    if (!source.isScript)
    {
        const RecordedFrame& recorded = source.recording.frames[frame.index];
        frame.difference = describeDifference(recorded.digest, frame.digest);
        // The same sounds, in the same order; where the game placed them depended on its output's timing.
        std::string wereStarted;
        for (const RecordedSound& sound : recordedSounds(recorded))
            wereStarted += std::string(cueName(sound.cue)) + " ";
        std::string playedSounds;
        for (const StartedSound& sound : frame.soundsStarted)
            playedSounds += std::string(cueName(sound.cue)) + " ";
        if (wereStarted != playedSounds)
            frame.difference += std::string(frame.difference.empty() ? "" : ", ") + "sounds started";
        // Ending while the recording still has frames counts as a difference, even when the digest
        // matches.
        const bool recordingGoesOn = frame.index + 1 < source.recording.frames.size();
        if (ended && recordingGoesOn)
            frame.difference += std::string(frame.difference.empty() ? "" : ", ") + "the game ended early";
        frame.matched = frame.difference.empty();
        // firstDifference keeps the index of the earliest mismatch; later mismatches leave it
        // unchanged.
        if (!frame.matched && firstDifference < 0)
            firstDifference = static_cast<long>(frame.index);
    }

    // The picture, composed as the game composes it (the flicker draws from the same random engine).
    if (frame.drawn)
    {
        canvas().clear(sf::Color(0, 0, 0, 255));
        drawList.draw(canvas());
        drawFlicker(canvas());
        canvas().display();
    }
    return true;
}
