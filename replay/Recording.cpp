/*
 * Reads the line-based recording format back into a Recording and checks every line as it goes.
 * readRecording walks the file line by line in a fixed order: header, seed, optional controls and
 * offsets, setup, frames, end. It hands each word of the setup and frame lines to parseToken,
 * which checks its shape and range by fixed rules for each key kind. A damaged or misplaced line
 * throws ReplayFormatError naming its line, while a file cut off mid-line or before its end line
 * still returns the frames read. recordedSounds later pulls a frame's sound tokens back out for
 * comparison.
 */
#include "replay/Recording.hpp"

#include "input/Controls.hpp"
#include "replay/Channels.hpp"
#include "replay/EventText.hpp"
#include "replay/ReplayFormatError.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

// The current version's header; readRecording still accepts the two earlier ones below.
const char* const RecordingHeader = "brindlewick-replay 3";
const char* const FirstRecordingHeader = "brindlewick-replay 1";
const char* const SecondRecordingHeader = "brindlewick-replay 2";

namespace
{

// Splits on single spaces and drops the empty pieces that doubled, leading or trailing spaces
// leave, so "f  12 " gives the two words "f" and "12".
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size())
    {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool parseWhole(const std::string& text, long long min, long long max, long long& value)
{
    // An empty text would pass the end check below, since strtoll leaves `end` at the terminator.
    // The length cap rejects, before parsing, anything no long long could hold.
    if (text.empty() || text.size() > 20)
        return false;
    char* end = nullptr;
    // errno is cleared so that an ERANGE left by an earlier call is not taken for this call's
    // overflow.
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be consumed: "12x" stops at 'x' and fails.
    return *end == '\0' && errno == 0 && value >= min && value <= max;
}

bool parseReal(const std::string& text)
{
    if (text.empty())
        return false;
    // Volumes are floats: one that a float cannot hold is damage, not a value to round.
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // isfinite rejects texts such as "inf" and "nan", which strtof reads without setting errno.
    return *end == '\0' && errno == 0 && std::isfinite(value);
}

bool isStemWord(const std::string& word)
{
    for (int i = 0; i < StemCount; ++i)
        if (word == stemName(static_cast<Stem>(i)))
            return true;
    return false;
}

bool isCueWord(const std::string& word)
{
    for (int i = 0; i < CueCount; ++i)
        if (word == cueName(static_cast<Cue>(i)))
            return true;
    return false;
}

// One day in microseconds, the bound on every time a token or line may carry.
constexpr long long MaxMicroseconds = 24LL * 3600 * 1000000;

} // namespace

// Each kind of token has a fixed shape, so a damaged word is caught where it is read rather than where it is used.
// To record one more kind of input, give it a letter here and an answer in the replay.
bool parseToken(const std::string& word, ReplayToken& token)
{
    // An event word is kept whole as its key, with no value. Its validity is parseEvent's answer,
    // and the parsed event is discarded here.
    if (word.compare(0, 2, "e:") == 0)
    {
        sf::Event event;
        token = ReplayToken{word, "", false};
        return parseEvent(word, event);
    }
    const std::size_t equals = word.find('=');
    token.key = word.substr(0, equals);
    token.hasValue = equals != std::string::npos;
    token.value = token.hasValue ? word.substr(equals + 1) : std::string();
    // The key splits at its first ':' into kind and argument. oneArgument holds only when there is
    // exactly one colon, so "o:base" is one argument and "jb:0:6" is not.
    const std::size_t colon = token.key.find(':');
    const std::string kind = token.key.substr(0, colon);
    const std::string argument = colon == std::string::npos ? std::string() : token.key.substr(colon + 1);
    const bool oneArgument = colon != std::string::npos && argument.find(':') == std::string::npos;
    // Scratch space for the range checks; the parsed numbers are not kept, only whether they fit.
    long long whole = 0;

    if (kind == "t")
        return colon == std::string::npos && token.hasValue &&
               parseWhole(token.value, -MaxMicroseconds, MaxMicroseconds, whole);
    if (kind == "i")
        return colon == std::string::npos && token.hasValue && parseWhole(token.value, 0, 1, whole);
    if (kind == "o" || kind == "d" || kind == "l")
        return oneArgument && isStemWord(argument) && token.hasValue &&
               parseWhole(token.value, -MaxMicroseconds, MaxMicroseconds, whole);
    if (kind == "s")
        return oneArgument && isStemWord(argument) && token.hasValue && parseWhole(token.value, 0, 2, whole);
    if (kind == "v" || kind == "V")
        return oneArgument && isStemWord(argument) && token.hasValue && parseReal(token.value);
    // Key codes run from Unknown up to one below KeyCount, and the value is 0 or 1 for up or down.
    if (kind == "k")
        return oneArgument && parseWhole(argument, sf::Keyboard::Unknown, sf::Keyboard::KeyCount - 1, whole) &&
               token.hasValue && parseWhole(token.value, 0, 1, whole);
    // A sound started at once, or placed in the music at a time (from the third version on).
    if (kind == "S")
        return oneArgument && isCueWord(argument) &&
               (!token.hasValue || parseWhole(token.value, -MaxMicroseconds, MaxMicroseconds, whole));
    // "jn" carries a button count, so its value may equal ButtonCount, while "jc" is 0 or 1.
    if (kind == "jc" || kind == "jn")
        return oneArgument && parseWhole(argument, 0, sf::Joystick::Count - 1, whole) && token.hasValue &&
               parseWhole(token.value, 0, kind == "jc" ? 1 : sf::Joystick::ButtonCount, whole);
    if (kind == "jb" || kind == "ja")
    {
        // For "jb:0:6=1" the argument "0:6" splits into pad 0 and button 6. An axis answer is a
        // real, a button's answer 0 or 1.
        const std::size_t second = argument.find(':');
        long long detail = 0;
        return colon != std::string::npos && second != std::string::npos &&
               parseWhole(argument.substr(0, second), 0, sf::Joystick::Count - 1, whole) &&
               parseWhole(argument.substr(second + 1), 0,
                          kind == "jb" ? sf::Joystick::ButtonCount - 1 : sf::Joystick::AxisCount - 1, detail) &&
               token.hasValue && (kind == "jb" ? parseWhole(token.value, 0, 1, whole) : parseReal(token.value));
    }
    return false;
}

std::vector<RecordedSound> recordedSounds(const RecordedFrame& frame)
{
    std::vector<RecordedSound> sounds;
    for (const ReplayToken& token : frame.tokens)
    {
        if (token.key.compare(0, 2, "S:") != 0)
            continue;
        // The cue name must equal the whole rest of the key, so a key naming a longer cue that
        // merely starts with this one does not match.
        for (int i = 0; i < CueCount; ++i)
            if (token.key.compare(2, std::string::npos, cueName(static_cast<Cue>(i))) == 0)
            {
                RecordedSound sound{static_cast<Cue>(i), std::nullopt};
                // Only a placed sound has a value; parseToken range-checked its text when the line
                // was read.
                if (token.hasValue)
                    sound.placement = sf::microseconds(std::stoll(token.value));
                sounds.push_back(sound);
            }
    }
    return sounds;
}

Recording readRecording(std::istream& in, const std::string& name)
{
    Recording recording;
    std::string line;
    std::size_t number = 0;
    bool sawSeed = false;
    bool sawControls = false;
    bool sawOffset = false;
    bool sawVisual = false;
    bool sawSetup = false;

    // `number` is captured by reference, so each failure names the line being read at that moment.
    const auto fail = [&](const std::string& what) { throw ReplayFormatError(name, number, what); };

    while (std::getline(in, line))
    {
        ++number;
        // A last line without its newline was being written when the game stopped: it is left out.
        if (in.eof())
        {
            // A one-line file without its newline cannot even be taken as a header. Otherwise the
            // unfinished line is dropped and stoppedAtLine names it, so a file that stops
            // mid-frame keeps the frames before it.
            if (number == 1)
                fail("not a Brindlewick recording (it is cut short before its first line ends)");
            if (!sawSetup)
                fail("the recording is cut short before its first frame");
            recording.stoppedAtLine = number;
            return recording;
        }
        if (number == 1)
        {
            // All later lines are read the same way for all three versions; controls or offsets
            // that an older file lacks are simply never seen and keep their defaults.
            if (line != RecordingHeader && line != FirstRecordingHeader && line != SecondRecordingHeader)
            {
                if (line.compare(0, 19, "brindlewick-replay ") == 0)
                    fail("a recording of another format version (\"" + line.substr(0, 40) + "\"); this build reads \"" +
                         FirstRecordingHeader + "\", \"" + SecondRecordingHeader + "\" and \"" + RecordingHeader +
                         "\"");
                fail("not a Brindlewick recording: the first line must be \"" + std::string(RecordingHeader) + "\"");
            }
            continue;
        }
        // Nothing may follow the end line.
        if (!recording.ending.empty())
            fail("a line after the end of the recording");

        const std::vector<std::string> words = splitWords(line);
        if (words.empty())
            fail("an empty line");
        const std::string& kind = words[0];
        if (kind == "seed")
        {
            long long seed = 0;
            // The seed must fit in 32 unsigned bits and appear once, before everything but the
            // header.
            if (sawSeed || words.size() != 2 || !parseWhole(words[1], 0, 4294967295LL, seed))
                fail("a damaged seed line");
            recording.seed = static_cast<std::uint32_t>(seed);
            sawSeed = true;
        }
        else if (kind == "controls")
        {
            // One line of words, as controlsText writes them.
            const std::size_t start = line.find(' ');
            // Everything after the first space goes to parseControls whole, because controls text
            // holds spaces of its own. Like the offsets, it may appear once, after the seed and
            // before the setup.
            if (!sawSeed || sawSetup || sawControls ||
                !parseControls(start == std::string::npos ? std::string() : line.substr(start + 1),
                               recording.options.controls))
                fail("a damaged controls line");
            sawControls = true;
        }
        else if (kind == "offset")
        {
            long long microseconds = 0;
            if (!sawSeed || sawSetup || sawOffset || words.size() != 2 ||
                !parseWhole(words[1], -MaxMicroseconds, MaxMicroseconds, microseconds))
                fail("a damaged offset line");
            recording.options.audioOffset = sf::microseconds(microseconds);
            sawOffset = true;
        }
        else if (kind == "visual")
        {
            long long microseconds = 0;
            if (!sawSeed || sawSetup || sawVisual || words.size() != 2 ||
                !parseWhole(words[1], -MaxMicroseconds, MaxMicroseconds, microseconds))
                fail("a damaged visual offset line");
            recording.options.visualOffset = sf::microseconds(microseconds);
            sawVisual = true;
        }
        else if (kind == "setup")
        {
            if (!sawSeed || sawSetup)
                fail("the setup line must follow the seed, once");
            for (std::size_t i = 1; i < words.size(); ++i)
            {
                ReplayToken token;
                if (!parseToken(words[i], token))
                    fail("a damaged word \"" + words[i].substr(0, 40) + "\"");
                recording.setup.push_back(token);
            }
            sawSetup = true;
        }
        else if (kind == "f")
        {
            if (!sawSetup)
                fail("a frame before the setup line");
            RecordedFrame frame;
            frame.line = number;
            long long microseconds = 0;
            // The shortest frame line is "f", its time, "#", the digest's first word and its
            // PartCount parts, with no tokens; frame times may not be negative.
            if (words.size() < 2 + 1 + 1 + StateDigest::PartCount ||
                !parseWhole(words[1], 0, MaxMicroseconds, microseconds))
                fail("a damaged frame line");
            frame.frameTime = sf::microseconds(microseconds);
            // The digest sits at the end, so "#" is found by counting back. With PartCount 3 and
            // nine words, "#" is word 4, words 2 and 3 are tokens, word 5 heads the digest and
            // words 6 to 8 are its parts.
            const std::size_t hash = words.size() - 2 - StateDigest::PartCount;
            if (words[hash] != "#")
                fail("a frame line without its digest");
            for (std::size_t i = 2; i < hash; ++i)
            {
                ReplayToken token;
                if (!parseToken(words[i], token))
                    fail("a damaged word \"" + words[i].substr(0, 40) + "\"");
                // Valueless "e:" tokens are polled events, already checked by parseToken, so
                // parseEvent's answer is not needed here. The token is kept as well, so the
                // frame's token list stays complete and in order.
                if (!token.hasValue && token.key.compare(0, 2, "e:") == 0)
                {
                    sf::Event event;
                    parseEvent(token.key, event);
                    frame.events.push_back(event);
                }
                frame.tokens.push_back(std::move(token));
            }
            std::array<std::string, StateDigest::PartCount> parts;
            for (std::size_t i = 0; i < parts.size(); ++i)
                parts[i] = words[hash + 2 + i];
            if (!parseDigest(words[hash + 1], parts, frame.digest))
                fail("a damaged digest");
            recording.frames.push_back(std::move(frame));
        }
        else if (kind == "end")
        {
            // Only these three endings are accepted; any other word, or any extra word, is damage.
            if (!sawSetup || words.size() != 2 ||
                (words[1] != "closed" && words[1] != "music" && words[1] != "stopped"))
                fail("a damaged end line");
            recording.ending = words[1];
        }
        else
        {
            fail("a line of unknown kind \"" + kind.substr(0, 20) + "\"");
        }
    }
    // Only a file with no lines at all gets here with number at 0.
    if (number == 0)
        throw ReplayFormatError(name, 1, "an empty file, not a Brindlewick recording");
    // A file that ends on whole lines but never reached its setup holds nothing to replay.
    if (!sawSetup && recording.ending.empty())
        throw ReplayFormatError(name, number + 1, "the recording ends before its first frame");
    // Without an end line the file is cut short after its last whole line, so the first missing
    // line is the one after it.
    if (recording.ending.empty())
        recording.stoppedAtLine = number + 1;
    return recording;
}
