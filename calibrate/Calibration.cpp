#include "calibrate/Calibration.hpp"

#include "settings/PlayerSettings.hpp"

#include <algorithm>
#include <utility>

namespace
{
const sf::Time BeatLength = sf::milliseconds(500);

// The keys that act on the window and the sound (F11, Alt+Enter, M) are no presses on the beat.
bool isWindowKey(const sf::Event::KeyEvent& key)
{
    return key.code == sf::Keyboard::F11 || key.code == sf::Keyboard::M || (key.code == sf::Keyboard::Enter && key.alt);
}
} // namespace

Calibration::Calibration(const MusicTrack& track, kit::TimeSource source, sf::Time visual)
    : base(&track)
    , now(std::move(source))
    , clock(track, now)
    , lastHeard(clock.getHeardOffset())
    , heard(lastHeard)
    , visualOffset(visual)
{
}

void Calibration::musicRestarted()
{
    // The music clock never runs back, so a stem started again needs a clock of its own.
    if (beats)
        beats.emplace(*base, now, estimate.getOffset(), visualOffset);
}

bool Calibration::isMusicOver() const
{
    return heard >= BeatLength * sf::Int64(Beats) - BeatLength / sf::Int64(2);
}

void Calibration::update(const std::vector<sf::Event>& events)
{
    lastHeard = heard;
    clock.update();
    heard = clock.getHeardOffset();
    if (beats)
        beats->update();
    for (const sf::Event& event : events)
    {
        if (outcome != Outcome::Measuring)
            return;
        const bool escape = event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape;
        if (event.type == sf::Event::Closed || escape)
            outcome = Outcome::Leave;
        else if (step == Step::Sound)
            measure(event);
        else
            place(event);
    }
}

void Calibration::measure(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Enter && !event.key.alt)
    {
        saveRefused = !estimate.isReady();
        if (!estimate.isReady())
            return;
        // The picture keeps time as a game played by the measured offset would.
        step = Step::Picture;
        beats.emplace(*base, now, estimate.getOffset(), visualOffset);
        beats->update();
    }
    else if ((event.type == sf::Event::KeyPressed && !isWindowKey(event.key)) ||
             event.type == sf::Event::JoystickButtonPressed)
        press();
}

void Calibration::place(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Enter && !event.key.alt)
        outcome = Outcome::Save;
    else if (event.type == sf::Event::KeyPressed &&
             (event.key.code == sf::Keyboard::Left || event.key.code == sf::Keyboard::A))
        moveVisualOffset(1);
    else if (event.type == sf::Event::KeyPressed &&
             (event.key.code == sf::Keyboard::Right || event.key.code == sf::Keyboard::D))
        moveVisualOffset(-1);
    else if (event.type == sf::Event::JoystickMoved &&
             (event.joystickMove.axis == sf::Joystick::PovX || event.joystickMove.axis == sf::Joystick::X))
    {
        // Past half-way is a push, back under a quarter lets go, as a dash's push on the pad.
        int& lean = padLean[event.joystickMove.axis == sf::Joystick::PovX ? 0 : 1];
        const float position = event.joystickMove.position;
        if (lean == 0 && (position <= -50.f || position >= 50.f))
        {
            lean = position < 0.f ? -1 : 1;
            moveVisualOffset(-lean);
        }
        else if (position > -25.f && position < 25.f)
            lean = 0;
    }
}

// Earlier is a larger visual offset: the game acts that much before the heard beat.
void Calibration::moveVisualOffset(int steps)
{
    const int ms = std::clamp(static_cast<int>(visualOffset.asMilliseconds()) + steps * VisualStepMs, MinVisualOffsetMs,
                              MaxVisualOffsetMs);
    visualOffset = sf::milliseconds(ms);
    if (beats)
        beats->setVisualOffset(visualOffset);
}

void Calibration::press()
{
    // The press came between the last frame's reading and this one's: the middle is its best guess.
    const sf::Time at = sf::microseconds((lastHeard.asMicroseconds() + heard.asMicroseconds()) / 2);
    const sf::Int64 beat = (at.asMicroseconds() + BeatLength.asMicroseconds() / 2) / BeatLength.asMicroseconds();
    if (at < -BeatLength / sf::Int64(2) || beat >= Beats)
        return;
    estimate.add(at - BeatLength * beat);
}
