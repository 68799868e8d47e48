/*
 * Runs the calibration as a screen: the constructor only keeps its settings, and run opens the
 * base stem, starts it at the player's volumes, then each frame hands the window's events to a
 * Calibration and its state to a CalibrationPicture until the outcome is no longer Measuring or
 * the window closes. The stem is stopped once the sound step's music is over, and played from its
 * start again on the picture step whenever it has stopped. After the loop, the outcome, both
 * offsets and the count of presses are kept for the getters.
 */
#include "calibrate/CalibrationScreen.hpp"

#include "app/WindowKeys.hpp"
#include "assets/Assets.hpp"
#include "audio/SoundLevels.hpp"
#include "audio/StreamedTrack.hpp"
#include "calibrate/CalibrationPicture.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

CalibrationScreen::CalibrationScreen(MediaFolder mediaFolder, SoundSettings soundSettings, WindowMode windowMode,
                                     FramePacer framePacer, sf::Time visual)
    : media(std::move(mediaFolder))
    , sound(soundSettings)
    , mode(windowMode)
    , pacer(std::move(framePacer))
    , visualOffset(visual)
{
}

int CalibrationScreen::run(sf::RenderWindow& window, kit::MultiResourceCache& cache)
{
    // The font and the base stem, at the player's volumes.
    const auto font = loadFont(cache, media);
    // Without an output device there is nothing to measure, so run throws before any stem is
    // opened.
    if (!audioOutputAvailable())
        throw std::runtime_error("No audio output device could be opened: there is no beat to hear");
    StreamedTrack base;
    const std::string stem = media.sound("music_base.wav");
    if (!base.openFromFile(stem))
        throw std::runtime_error("Failed to open the music \"" + stem + "\" (" + base.getFault() + ")");
    SoundLevels levels(sound);
    levels.apply();
    levels.applyTo(base);
    StreamedTrack::playTogether({&base});
    device = outputDeviceName();

    Calibration calibration(base, kit::realTimeSource(), visualOffset);
    CalibrationPicture picture(*font, device);
    drawList.add(picture, 0);
    WindowKeys windowKeys(mode, &levels);
    std::vector<sf::Event> events;
    while (window.isOpen())
    {
        // The presses since the last frame, then the clock that times them.
        events.clear();
        sf::Event event;
        while (window.pollEvent(event))
        {
            // Every event reaches the window keys first and is also kept, so the calibration sees
            // the same presses in this frame's batch.
            windowKeys.notice(event);
            events.push_back(event);
        }
        // One call per frame with all of that frame's events, which may be none.
        calibration.update(events);
        if (calibration.getOutcome() != Calibration::Outcome::Measuring)
            break;
        // The presses are over after sixteen beats; the picture wants the beat for as long as the player takes.
        if (calibration.getStep() == Calibration::Step::Sound && calibration.isMusicOver())
            base.stop();
        else if (calibration.getStep() == Calibration::Step::Picture && base.getStatus() == sf::SoundSource::Stopped)
        {
            StreamedTrack::playTogether({&base});
            // The calibration is told only after the stem is playing again.
            calibration.musicRestarted();
        }
        picture.update(calibration);
        present(window);
        windowKeys.apply(window);
        pacer.wait();
    }
    // A window closed during the loop counts as Leave whatever the calibration held, so nothing
    // gets saved.
    outcome = window.isOpen() ? calibration.getOutcome() : Calibration::Outcome::Leave;
    // Read even when leaving; the estimate gives zero when too few presses counted.
    offset = calibration.getEstimate().getOffset();
    counted = calibration.getEstimate().getCounted();
    visualOffset = calibration.getVisualOffset();
    drawList.clear();
    return -1;
}
