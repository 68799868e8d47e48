#pragma once

#include <SFML/System/Time.hpp>

#include <optional>

// A short sound the world starts: the dash, the zoop, the blow. Playing restarts it if it is still playing.
// Each is started by a command the board releases on a half second, so the game tells every cue, ahead of each
// release, whether that release will start it: where the output allows, the sound is then placed on the beat's own
// sample and heard with the beat, however late the output plays. The world only ever starts its sounds; tests count
// the starts.
class SoundCue
{
public:
    virtual ~SoundCue() = default;

    // The sound starts: on the beat being released, where it was placed there in time, otherwise at once.
    virtual void play() = 0;

    // Told in every frame by the game, for the release ahead: the beat's time in the music, the music's position when
    // the game will act on it (at or after the beat), and whether that release will play this sound. The latest word
    // stands until the sound must be mixed; a word about a later release takes back what was placed for an earlier
    // one and not played.
    virtual void forecast(sf::Time /*beat*/, sf::Time /*due*/, bool /*plays*/) {}

    // Where in the music the sound of the last play() starts, when it was placed in the music rather than started
    // at once.
    virtual std::optional<sf::Time> getPlacement() const { return std::nullopt; }
};
