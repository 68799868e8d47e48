#pragma once

#include "audio/MusicClock.hpp"
#include "calibrate/OffsetEstimate.hpp"
#include "game/BeatClock.hpp"
#include "game/MusicTrack.hpp"
#include "kit/TimeSource.hpp"

#include <SFML/Window/Event.hpp>

#include <optional>
#include <vector>

// The course of a calibration, driven from outside as a game is: the base stem through a music clock with no audio
// offset (the offset is what this measures), the time source, and the events polled each frame. The stem's accents
// mark every half second; the player presses any key but Enter and Escape, or any pad button, on each beat they
// hear, and each press counts by its distance from its nearest beat, as the music clock hears it.
//
// Enter, once the presses make an offset, goes on to the picture: the beat indicator as a game with that offset
// shows it, its cup lighting on each half second. The player moves it earlier or later (the left and right arrows,
// a pad's D-pad or left stick) until it lights with the beat they hear; that is the screen's visual offset.
class Calibration
{
public:
    static constexpr int Beats = 16;
    // How far one press of an arrow moves the picture.
    static constexpr int VisualStepMs = 10;

    enum class Step
    {
        Sound,   // pressing on the beats heard
        Picture, // moving the picture onto them
    };

    enum class Outcome
    {
        Measuring,
        Save,  // Enter on the picture, after enough presses were made
        Leave, // Escape or the window's close button: nothing is saved
    };

    // The picture starts at the player's visual offset.
    Calibration(const MusicTrack& base, kit::TimeSource now = kit::realTimeSource(),
                sf::Time visualOffset = sf::Time::Zero);

    // One frame: reads the clock, then takes the events polled since the last frame.
    void update(const std::vector<sf::Event>& events);

    // The stem started again from its beginning (the picture's step plays it for as long as it takes).
    void musicRestarted();

    const OffsetEstimate& getEstimate() const { return estimate; }
    Step getStep() const { return step; }
    Outcome getOutcome() const { return outcome; }
    sf::Time getVisualOffset() const { return visualOffset; }
    // On the picture, where the game would count its beats from: the heard position, by the measured offset, with
    // the visual offset.
    sf::Time getPosition() const { return beats ? beats->getPosition() : sf::Time::Zero; }
    // The sixteen beats have been heard (and a quarter of a second after the last, for a late press).
    bool isMusicOver() const;
    // Enter was pressed before the estimate was ready.
    bool wasSaveRefused() const { return saveRefused; }

private:
    void press();
    void measure(const sf::Event& event);
    void place(const sf::Event& event);
    void moveVisualOffset(int steps);

    const MusicTrack* base;
    kit::TimeSource now;
    MusicClock clock;
    sf::Time lastHeard;
    sf::Time heard;
    OffsetEstimate estimate;
    Step step = Step::Sound;
    Outcome outcome = Outcome::Measuring;
    bool saveRefused = false;
    sf::Time visualOffset;
    std::optional<BeatClock> beats;
    // Which way a pad's D-pad or stick leans, by axis, so that one push is one step.
    int padLean[2] = {0, 0};
};
