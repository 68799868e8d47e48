/*
 * Builds a recording's lines in the `words` buffer and writes each whole line to every output
 * stream at once. The constructor writes the header lines that readRecording expects before the
 * setup. After that, each recording call appends one space-led token such as " t=16000". endSetup
 * turns the gathered tokens into the setup line, and endFrame turns them into a frame line ending
 * in "#" and the digest. end writes the end line and flushes.
 */
#include "replay/RecordingWriter.hpp"

#include "replay/EventText.hpp"
#include "replay/Recording.hpp"

#include <cstdio>
#include <utility>

RecordingWriter::RecordingWriter(std::ostream& output, std::uint32_t seed, const RoundOptions& options)
    : RecordingWriter(std::vector<std::ostream*>{&output}, seed, options)
{
}

RecordingWriter::RecordingWriter(std::vector<std::ostream*> outputs, std::uint32_t seed, const RoundOptions& options)
    : outs(std::move(outputs))
{
    // The same header goes to each stream, in the order readRecording checks it: header, seed,
    // controls, audio offset, visual offset.
    for (std::ostream* out : outs)
        *out << RecordingHeader << '\n'
             << "seed " << seed << '\n'
             << "controls " << controlsText(options.controls) << '\n'
             << "offset " << options.audioOffset.asMicroseconds() << '\n'
             << "visual " << options.visualOffset.asMicroseconds() << '\n';
    // Reserved once up front, so the first lines' appends need not grow the buffer.
    words.reserve(512);
}

void RecordingWriter::line(const std::string& start)
{
    for (std::ostream* out : outs)
        *out << start << words << '\n';
    words.clear();
}

void RecordingWriter::word(const std::string& text)
{
    words += ' ';
    words += text;
}

void RecordingWriter::number(long long value)
{
    // number and real append with no separator; each caller writes the space and the key before
    // them.
    words += std::to_string(value);
}

void RecordingWriter::real(float value)
{
    // Nine significant digits bring every float back to the same bits.
    char buffer[32];
    // The float is widened to double, which is how printf-style calls take it.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    words += buffer;
}

void RecordingWriter::time(sf::Time now)
{
    words += " t=";
    number(now.asMicroseconds());
}

void RecordingWriter::stemTime(char kind, Stem stem, sf::Time value)
{
    words += ' ';
    words += kind;
    words += ':';
    words += stemName(stem);
    words += '=';
    number(value.asMicroseconds());
}

void RecordingWriter::stemStatus(Stem stem, int status)
{
    words += " s:";
    words += stemName(stem);
    words += '=';
    number(status);
}

void RecordingWriter::stemVolumeRead(Stem stem, float volume)
{
    words += " v:";
    words += stemName(stem);
    words += '=';
    real(volume);
}

void RecordingWriter::stemVolumeSet(Stem stem, float volume)
{
    words += " V:";
    words += stemName(stem);
    words += '=';
    real(volume);
}

void RecordingWriter::key(int code, bool down)
{
    words += " k:";
    number(code);
    words += down ? "=1" : "=0";
}

void RecordingWriter::pad(char question, unsigned pad, int detail, float answer)
{
    words += " j";
    words += question;
    words += ':';
    // Produces keys such as "jb:0:6=1"; a negative detail leaves the detail part off, giving
    // "jc:0=1".
    number(static_cast<int>(pad));
    if (detail >= 0)
    {
        words += ':';
        number(detail);
    }
    words += '=';
    // Only an axis answer is written as a real; button counts and yes/no answers are cast to whole
    // numbers, matching what parseToken accepts for each.
    if (question == 'a')
        real(answer);
    else
        number(static_cast<int>(answer));
}

void RecordingWriter::event(const sf::Event& polled)
{
    word(eventText(polled));
}

void RecordingWriter::sound(Cue cue, std::optional<sf::Time> placement)
{
    words += " S:";
    words += cueName(cue);
    // A sound started at once is written with no value, which parseToken allows for "S".
    if (placement)
    {
        words += '=';
        words += std::to_string(placement->asMicroseconds());
    }
}

void RecordingWriter::beatIndicator(bool shown)
{
    words += shown ? " i=1" : " i=0";
}

void RecordingWriter::endSetup()
{
    line("setup");
}

void RecordingWriter::endFrame(sf::Time frameTime, const StateDigest& digest)
{
    // The digest goes after the tokens, behind "#", where readRecording counts back from the
    // line's end to find it.
    words += " # ";
    words += digestText(digest);
    line("f " + std::to_string(frameTime.asMicroseconds()));
    // Counts frame lines only, not the setup or end lines.
    ++frames;
}

void RecordingWriter::end(const std::string& ending)
{
    // Words gathered since the last frame are dropped, so the end line carries none of them.
    words.clear();
    line("end " + ending);
    for (std::ostream* out : outs)
        out->flush();
}
