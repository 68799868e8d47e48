#pragma once

#include "game/RoundOptions.hpp"
#include "replay/Channels.hpp"
#include "replay/StateDigest.hpp"

#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// One thing that came into the game or went out of it, as a recording writes it: a key ("t", "o:base", "k:36",
// "V:top", "S:dash", "e:keydown:...") and, for a value read or set, the value ("16000", "100").
struct ReplayToken
{
    std::string key;
    std::string value;
    bool hasValue = false;
};

// One frame of a recording: its frame time, everything read and done in it in order, the events it polled and the
// digest of the state after it.
struct RecordedFrame
{
    std::size_t line = 0;
    sf::Time frameTime;
    std::vector<ReplayToken> tokens;
    std::vector<sf::Event> events;
    StateDigest digest;
};

// A sound a recorded frame started, and where the game placed it in the music when it did (from the third version on;
// one without a place was started at once).
struct RecordedSound
{
    Cue cue;
    std::optional<sf::Time> placement;
};

// The sounds of a recorded frame, in order.
std::vector<RecordedSound> recordedSounds(const RecordedFrame& frame);

// A whole recording as read back. `ending` is what ended the game ("closed", "music" or "stopped"); it is empty when
// the file was cut short, and then `stoppedAtLine` is the first line that was missing or incomplete.
struct Recording
{
    std::uint32_t seed = 0;
    // The controls, the love's mode and the audio and visual offsets the game played by; what an older version does
    // not hold, it played by the default of.
    RoundOptions options;
    std::vector<ReplayToken> setup; // what the game read while it set itself up, before its first frame
    std::vector<RecordedFrame> frames;
    std::string ending;
    std::size_t stoppedAtLine = 0;

    bool isCutShort() const { return ending.empty(); }
};

// The first line of every recording: the format's name and its version; and the earlier versions', which are still
// read.
extern const char* const RecordingHeader;
extern const char* const FirstRecordingHeader;
extern const char* const SecondRecordingHeader;

// Reads a recording. `name` names the source in messages. Throws ReplayFormatError naming the line for another
// format or version, or a damaged line; a recording cut short (a last line without its end, or no end line) is not
// an error: what is there is returned, and isCutShort() tells.
Recording readRecording(std::istream& in, const std::string& name);

// Reads one "key" or "key=value" word; false when it is not one.
bool parseToken(const std::string& word, ReplayToken& token);
