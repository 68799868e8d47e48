/*
 * Plays a recording or an input script back in a window with its sound, or with options.check only
 * runs it through and reports. A ReplaySession replays the frames. When watching with an audio
 * device, Speakers plays the stems and sounds alongside it. Each frame waits for the music's
 * clock, or otherwise for the summed recorded frame times. Its volumes and sounds then go to the
 * speakers and its picture to the window. The result is 2 for a file that cannot be opened or
 * read, 1 when a frame differed, and 0 otherwise.
 */
#include "replay/runReplay.hpp"

#include "app/FramePacer.hpp"
#include "app/Options.hpp"
#include "app/Settings.hpp"
#include "app/WindowKeys.hpp"
#include "app/createWindow.hpp"
#include "assets/Assets.hpp"
#include "audio/EffectsOutput.hpp"
#include "audio/SoundLevels.hpp"
#include "audio/StreamedTrack.hpp"
#include "audio/frameAt.hpp"
#include "platform/DisplayConnection.hpp"
#include "platform/reserveWorkingMemory.hpp"
#include "render/CanvasPresenter.hpp"
#include "replay/ReplayFormatError.hpp"
#include "replay/ReplaySession.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <iostream>
#include <memory>

namespace
{

// The recording's sound, played as the replay goes: the stems from the start, each frame's volumes, and the short
// sounds. Those the game placed on their beats are placed on the same beats before the music starts; the others
// start at once in their frame, as they did in the game.
class Speakers
{
public:
    // tracks are declared before effects, so effects is destroyed first and its clock, which reads
    // tracks[0] by reference, never outlives the stem. For a script, recording stays null and
    // play() takes sounds from the replayed frames.
    Speakers(kit::MultiResourceCache& cache, const MediaFolder& media, const SoundLevels& levels,
             const ReplaySession::Source& source)
        : recording(source.isScript ? nullptr : &source.recording)
    {
        levels.apply();
        const char* const stems[] = {"music_base.wav", "music_top.wav", "music_bottom.wav"};
        for (int i = 0; i < StemCount; ++i)
        {
            tracks[i].openFromFile(media.sound(stems[i]));
            levels.applyTo(tracks[i]);
        }
        const char* const cues[] = {"dash", "zoop", "blow"};
        std::vector<const sf::SoundBuffer*> sounds;
        for (int i = 0; i < CueCount; ++i)
        {
            buffers[i] = loadSoundBuffer(cache, media, cues[i]);
            sounds.push_back(buffers[i].get());
        }
        // The base stem's rate places the sounds (frameAt), and the effects read the base stem's
        // playing frame as their clock, so placed sounds stay on the music's beats.
        const unsigned rate = tracks[0].getSampleRate();
        const StreamedTrack& base = tracks[0];
        effects = std::make_unique<EffectsOutput>(sounds, rate, [&base] { return base.getPlayingFrame(); });
        levels.applyTo(*effects);
        // Every placed sound of the whole recording is queued here before start(), and play()
        // skips them later, so none sounds twice.
        if (recording)
            for (const RecordedFrame& frame : recording->frames)
                for (const RecordedSound& sound : recordedSounds(frame))
                    if (sound.placement)
                        effects->getMixer().place(static_cast<std::size_t>(sound.cue), frameAt(*sound.placement, rate));
    }

    void start()
    {
        // Starting the stems and the effects source together keeps the effects' clock in step with
        // every stem.
        StreamedTrack::playTogether({&tracks[0], &tracks[1], &tracks[2]}, {effects->getSource()});
        effects->keepFed();
    }

    // Sets apply in order, so a stem set twice in a frame ends at its last volume. A recording's
    // sounds come from its own frame at frame.index, which must lie within its frames; only
    // unplaced ones start now.
    void play(const ReplayFrame& frame)
    {
        for (const auto& set : frame.volumeSets)
            tracks[static_cast<int>(set.first)].setVolume(set.second);
        if (recording == nullptr)
        {
            for (const StartedSound& sound : frame.soundsStarted)
                effects->getVoice(static_cast<std::size_t>(sound.cue)).play();
            return;
        }
        for (const RecordedSound& sound : recordedSounds(recording->frames[frame.index]))
            if (!sound.placement)
                effects->getVoice(static_cast<std::size_t>(sound.cue)).play();
    }

    // The base stem's clock, when it plays.
    bool playing() const { return tracks[0].getStatus() == sf::SoundSource::Playing; }
    sf::Time musicTime() const { return tracks[0].getPlayingOffset(); }

private:
    const Recording* recording;
    StreamedTrack tracks[StemCount];
    std::shared_ptr<sf::SoundBuffer> buffers[CueCount];
    std::unique_ptr<EffectsOutput> effects;
};

} // namespace

int runReplay(const Options& options, const MediaFolder& media, const PlayerSettings& settings, const WindowMode& mode,
              const DisplayConnection& display)
{
    ReplaySession::Source source;
    try
    {
        source = ReplaySession::open(options.file);
    }
    catch (const ReplayFormatError& error)
    {
        std::cerr << "brindlewick: " << error.what() << std::endl;
        return 2;
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << "brindlewick: " << error.what() << std::endl;
        return 2;
    }
    // Both are read before the source is moved into the session; for a script cutShort is false,
    // so stoppedAt is never printed.
    const bool cutShort = !source.isScript && source.recording.isCutShort();
    const std::size_t stoppedAt = source.recording.stoppedAtLine;

    sf::RenderWindow window;
    if (!options.check)
        createWindow(window, mode, TITLE);
    kit::MultiResourceCache cache;
    SoundLevels levels(settings.sound);
    WindowKeys windowKeys(mode, &levels);
    ReplaySession session(std::move(source), cache, media);
    std::unique_ptr<Speakers> speakers;
    if (!options.check && audioOutputAvailable())
    {
        speakers = std::make_unique<Speakers>(cache, media, levels, session.getSource());
        speakers->start();
    }
    // A recording made without vertical sync holds more frames than a display shows; those in between are left
    // unshown, so the picture keeps up with the music.
    FramePacer pacer(settings.display.maxFps, [&] { return display.refreshRate(window); });
    CanvasPresenter presenter;
    reserveWorkingMemory();
    sf::Clock clock;
    sf::Time played;
    // Only the first differing frame is printed; the session keeps it for the exit code.
    bool reported = false;
    while (session.step())
    {
        const ReplayFrame& frame = session.getFrame();
        if (!frame.matched && !reported)
        {
            std::cerr << "brindlewick: " << options.file << ": frame " << frame.index << " (line " << frame.line
                      << ") differs: " << frame.difference << std::endl;
            reported = true;
        }
        if (options.check)
            continue;

        // Watching: on the music's clock when the stems play, on the recorded frame times when they cannot.
        played += frame.frameTime;
        // The inner loop also ends when the stems stop, so a replay longer than its music does not
        // hang; later frames take the clock path.
        if (speakers && speakers->playing())
            while (speakers->playing() && speakers->musicTime() < frame.musicTime)
                sf::sleep(sf::milliseconds(1));
        else
            while (clock.getElapsedTime() < played)
                sf::sleep(sf::milliseconds(1));
        if (speakers)
            speakers->play(frame);

        sf::Event event;
        while (window.pollEvent(event))
            windowKeys.notice(event);
        // Escape counts only while the window has focus.
        if (!window.isOpen() || (window.hasFocus() && sf::Keyboard::isKeyPressed(sf::Keyboard::Escape)))
            break;
        // A frame not drawn is never shown, and the pacer may skip drawn frames, though their
        // sound still played above.
        if (frame.drawn && pacer.showNow())
            presenter.present(window, canvas());
        windowKeys.apply(window);
    }
    if (cutShort)
        std::cerr << "brindlewick: " << options.file << ": the recording is cut short; it stopped at line " << stoppedAt
                  << ", after frame " << session.getFrame().index << std::endl;
    if (window.isOpen())
        window.close();
    // A difference in any frame played gives 1, even when Escape stopped the run early.
    return session.getFirstDifference() >= 0 ? 1 : 0;
}
