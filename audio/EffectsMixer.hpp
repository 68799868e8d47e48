#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

// The short sounds of a game mixed into one stream, each from the frame it is placed at. The stream starts together
// with the stems, so its frames are theirs: a sound placed at the frame of a beat is heard with that beat, however
// late the output plays both. A sound can be placed, or taken back, for as long as the stream has not mixed its first
// frame; from then on it sounds to its end, or until the same sound starts again, as a single voice restarts.
//
// The game places and takes back; the stream's own thread mixes. Each call is one short hold of a lock.
class EffectsMixer
{
public:
    // The sounds as interleaved samples, all with the stream's channel count and rate.
    EffectsMixer(std::vector<std::vector<float>> sounds, unsigned channels);

    // Places a sound at a frame, or at the first frame not yet mixed when that one is; gives the frame it starts at,
    // or -1 when it is later than `latest` and so left unplaced. Placing a sound where it already is changes nothing.
    std::int64_t place(std::size_t sound, std::int64_t frame,
                       std::int64_t latest = std::numeric_limits<std::int64_t>::max());
    // Takes a sound placed at this frame back; false when it was not placed there or has begun to be mixed.
    bool withdraw(std::size_t sound, std::int64_t frame);

    // The first frame not yet mixed: what is placed before it is fixed.
    std::int64_t getMixed() const;

    // Mixes the next `frames` frames into `out` (frames x channels samples), silence where nothing sounds.
    void mix(float* out, std::size_t frames);
    // Moves on by `frames` frames without mixing them, for a stream that was held up and has to catch up with the
    // stems: what would have sounded in them is lost.
    void skip(std::int64_t frames);

    unsigned getChannels() const { return channels; }

private:
    std::int64_t length(std::size_t sound) const;
    void forget(std::int64_t until);

    const std::vector<std::vector<float>> sounds;
    const unsigned channels;
    mutable std::mutex lock;
    // The frames each sound starts at, ascending; a start ends the voice of the one before it.
    std::vector<std::vector<std::int64_t>> starts;
    std::int64_t mixed = 0;
};
