#pragma once

#include <SFML/System/Time.hpp>

#include <cstdint>

// A time of the music as the frame of it that plays then, at a sample rate, and back. Every place that turns one
// into the other rounds alike, so that a sound placed by its time lands on the frame it was recorded at.
std::int64_t frameAt(sf::Time time, unsigned sampleRate);
sf::Time timeOfFrame(std::int64_t frame, unsigned sampleRate);
