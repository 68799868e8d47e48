#pragma once

#include "audio/MusicClock.hpp"
#include "kit/Timer.hpp"

// Turns the base stem's heard position into quarter-second beats and a short pulse on each new beat. The pulse
// and the music clock read the same time source.
//
// The visual offset is for a screen that shows a frame late (a television outside its game mode): the beats are
// counted that much ahead of the heard music, so everything the player sees of a beat leaves the game that much
// before the beat is heard and reaches their eyes with it.
class BeatClock
{
public:
    // The offset is the player's audio offset (see MusicClock); the visual offset is added to the heard position.
    explicit BeatClock(const MusicTrack& music, kit::TimeSource now = kit::realTimeSource(),
                       sf::Time offset = sf::Time::Zero, sf::Time visualOffset = sf::Time::Zero);

    void update();

    bool isOnBeat() const { return onBeat; }
    int getBeat() const { return beat; }
    // Where in the music the beats are counted from at the last update: the heard position with the visual offset,
    // never below zero. The releases follow it.
    sf::Time getPosition() const { return position; }
    // How far the stem's playing offset runs ahead of that position: a beat is acted on when the stem has played
    // this much beyond it (less, and even before it, by the visual offset).
    sf::Time getLead() const { return music.getDelay() - visualOffset; }

    // Takes effect at the next update; the calibration moves it while the music plays.
    void setVisualOffset(sf::Time offset) { visualOffset = offset; }

private:
    int beat = 0;
    int lastBeat = 0;
    bool onBeat = false;
    sf::Time position;
    sf::Time visualOffset;
    kit::Timer pulseTimer;
    MusicClock music;
};
