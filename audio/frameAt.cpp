/*
 * Turns music time into frame indices and back, rounding to nearest both ways.
 */
#include "audio/frameAt.hpp"

#include <cmath>

std::int64_t frameAt(sf::Time time, unsigned sampleRate)
{
    // For example, 10 µs at 44100 Hz gives 0.441, which rounds to frame 0.
    return std::llround(static_cast<double>(time.asMicroseconds()) * sampleRate / 1e6);
}

sf::Time timeOfFrame(std::int64_t frame, unsigned sampleRate)
{
    return sf::microseconds(std::llround(static_cast<double>(frame) * 1e6 / sampleRate));
}
