#pragma once

#include "audio/MusicClock.hpp"
#include "kit/Timer.hpp"

// Turns the base stem's heard position into quarter-second beats and a short pulse on each new beat. The pulse
// and the music clock read the same time source.
class BeatClock
{
public:
    // The offset is the player's audio offset (see MusicClock).
    explicit BeatClock(const MusicTrack& music, kit::TimeSource now = kit::realTimeSource(),
                       sf::Time offset = sf::Time::Zero);

    void update();

    bool isOnBeat() const { return onBeat; }
    int getBeat() const { return beat; }
    // Where in the music the beats are counted from at the last update: the heard position, never below zero.
    sf::Time getPosition() const { return position; }
    // How far the stem's playing offset runs ahead of that position: a beat is acted on when the stem has played
    // this much beyond it.
    sf::Time getLead() const { return music.getDelay(); }

private:
    int beat = 0;
    int lastBeat = 0;
    bool onBeat = false;
    sf::Time position;
    kit::Timer pulseTimer;
    MusicClock music;
};
