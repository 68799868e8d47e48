#include "clip/ReplayFrameSource.hpp"

#include "app/Settings.hpp"

#include <utility>

std::unique_ptr<GameFrameSource> openGameFrames(const std::string& path, const MediaFolder& media)
{
    return std::make_unique<ReplayFrameSource>(ReplaySession::open(path), media);
}

ReplayFrameSource::ReplayFrameSource(ReplaySession::Source source, const MediaFolder& media)
    : session(std::move(source), cache, media)
    , readback(canvas())
{
}

sf::Time ReplayFrameSource::getExpectedLength() const
{
    // The count holds the last frame, in which the game sees its end and draws nothing.
    const std::size_t frames = session.getFrameCount();
    return ReplaySession::scriptTime(frames > 0 ? frames - 1 : 0);
}

bool ReplayFrameSource::next(ClipFrame& clipFrame)
{
    while (!over && readback.getWaiting() < CanvasReadback::Slots)
        over = !play();
    if (reading.empty())
        return false;
    clipFrame = std::move(reading.front());
    reading.pop_front();
    clipFrame.canvas = readback.take();
    return true;
}

bool ReplayFrameSource::play()
{
    if (!session.step())
    {
        // The recording ran out: the last picture stood for its whole frame.
        length = lastClock + lastFrameTime;
        return false;
    }
    const ReplayFrame& frame = session.getFrame();
    if (!frame.drawn)
    {
        // The game ended in this frame. Closed, its clock still runs and says when. At the music's end the stem
        // reads zero (and the stream can read a step back in its last moments), so the clip lasts as long as the
        // music, where the game read its length.
        const sf::Time music = session.getRound().getEndingCard().getMusicLength();
        if (frame.musicTime > lastClock)
            length = frame.musicTime;
        else
            length = music > sf::Time::Zero ? music : lastClock + lastFrameTime;
        return false;
    }
    readback.read();
    ClipFrame& clipFrame = reading.emplace_back();
    clipFrame.clock = frame.musicTime;
    clipFrame.shown = frame.shownAt;
    for (int stem = 0; stem < StemCount; ++stem)
        clipFrame.volumes[static_cast<std::size_t>(stem)] = frame.volumes[stem];
    // Offline, every sound can start on the beat that started it.
    for (const StartedSound& sound : frame.soundsStarted)
        clipFrame.started.push_back({static_cast<AudioMixdown::Cue>(static_cast<int>(sound.cue)), sound.beat});
    lastClock = frame.musicTime;
    lastFrameTime = frame.frameTime;
    return true;
}
