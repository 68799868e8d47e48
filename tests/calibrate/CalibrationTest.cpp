#include "calibrate/Calibration.hpp"
#include "game/BeatIndicator.hpp"
#include "support/ScriptedTime.hpp"
#include "support/ScriptedTrack.hpp"

#include <gtest/gtest.h>

namespace
{

sf::Event keyPressed(sf::Keyboard::Key code, bool alt = false)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    event.key.alt = alt;
    return event;
}

// The stem and the time source move on together in frames of a millisecond, the mixer's way: the stem's offset in
// steps of 1024 samples, with 47 ms of output latency. A press comes in the frame at its time.
class ScriptedCalibration
{
public:
    ScriptedCalibration()
    {
        stem.latency = sf::microseconds(47400);
        calibration = std::make_unique<Calibration>(stem, time.source());
    }

    void runTo(sf::Time heard, const std::vector<sf::Event>& events = {})
    {
        while (time.get() - stem.latency < heard)
        {
            time.advance(sf::milliseconds(1));
            stem.offset = sf::microseconds(time.get().asMicroseconds() / 23220 * 23220);
            calibration->update(time.get() - stem.latency >= heard ? events : std::vector<sf::Event>{});
        }
    }

    ScriptedTrack stem;
    ScriptedTime time;
    std::unique_ptr<Calibration> calibration;
};

} // namespace

// Presses 80 ms after each heard beat, give or take 5, and two wild ones: the estimate is 80 ms within 2.
TEST(Calibration, theMedianOfThePressesLeavesOutTheWildOnes)
{
    ScriptedCalibration run;
    const int jitter[] = {-5, 3, 0, 5, -2, 4, -4, 1, 2, -3};
    for (int beat = 1; beat <= 10; ++beat)
        run.runTo(sf::milliseconds(500 * beat + 80 + jitter[beat - 1]), {keyPressed(sf::Keyboard::Space)});
    run.runTo(sf::milliseconds(5500 - 210), {keyPressed(sf::Keyboard::A)}); // a stumble
    run.runTo(sf::milliseconds(6000 + 240), {keyPressed(sf::Keyboard::A)}); // a late one, near the next beat
    const OffsetEstimate& estimate = run.calibration->getEstimate();
    ASSERT_EQ(estimate.getPresses().size(), 12u);
    EXPECT_NEAR(estimate.getOffset().asMicroseconds() / 1000.0, 80.0, 2.0);
    EXPECT_EQ(estimate.getCounted(), 10u);
    EXPECT_EQ(median({sf::milliseconds(3), sf::milliseconds(1), sf::milliseconds(10), sf::milliseconds(2)}),
              sf::microseconds(2500));
}

TEST(Calibration, enterSavesOnlyOnceEnoughPressesCameAndTheWindowKeysAreNoPresses)
{
    ScriptedCalibration run;
    run.runTo(sf::milliseconds(510),
              {keyPressed(sf::Keyboard::M), keyPressed(sf::Keyboard::F11), keyPressed(sf::Keyboard::Enter, true)});
    EXPECT_TRUE(run.calibration->getEstimate().getPresses().empty());
    for (int beat = 2; beat < 2 + static_cast<int>(OffsetEstimate::PressesNeeded) - 1; ++beat)
    {
        sf::Event button{};
        button.type = sf::Event::JoystickButtonPressed;
        run.runTo(sf::milliseconds(500 * beat), {beat % 2 == 0 ? keyPressed(sf::Keyboard::Space) : button});
    }
    run.runTo(sf::milliseconds(5000), {keyPressed(sf::Keyboard::Enter)});
    EXPECT_TRUE(run.calibration->wasSaveRefused());
    EXPECT_EQ(run.calibration->getOutcome(), Calibration::Outcome::Measuring);
    run.runTo(sf::milliseconds(5500), {keyPressed(sf::Keyboard::Space)});
    run.runTo(sf::milliseconds(6000), {keyPressed(sf::Keyboard::Enter)});
    EXPECT_EQ(run.calibration->getStep(), Calibration::Step::Picture);
    EXPECT_EQ(run.calibration->getOutcome(), Calibration::Outcome::Measuring);
    run.runTo(sf::milliseconds(6100), {keyPressed(sf::Keyboard::Space)});
    EXPECT_EQ(run.calibration->getEstimate().getPresses().size(), OffsetEstimate::PressesNeeded)
        << "on the picture a key is no press";
    run.runTo(sf::milliseconds(6200), {keyPressed(sf::Keyboard::Enter)});
    EXPECT_EQ(run.calibration->getOutcome(), Calibration::Outcome::Save);

    ScriptedCalibration left;
    left.runTo(sf::milliseconds(100), {keyPressed(sf::Keyboard::Escape)});
    EXPECT_EQ(left.calibration->getOutcome(), Calibration::Outcome::Leave);
    EXPECT_FALSE(left.calibration->isMusicOver());
    left.runTo(sf::milliseconds(7800));
    EXPECT_TRUE(left.calibration->isMusicOver());
}

namespace
{

sf::Event padMoved(sf::Joystick::Axis axis, float position)
{
    sf::Event event{};
    event.type = sf::Event::JoystickMoved;
    event.joystickMove.axis = axis;
    event.joystickMove.position = position;
    return event;
}

// Heard positions within the next second at which the picture's cup is lit.
std::vector<int> litFrom(ScriptedCalibration& run, int heardMs)
{
    std::vector<int> lit;
    for (int ms = heardMs; ms < heardMs + 1000; ++ms)
    {
        run.runTo(sf::milliseconds(ms));
        if (beatIndicatorLit(run.calibration->getPosition()))
            lit.push_back(ms);
    }
    return lit;
}

} // namespace

// Presses 80 ms after each heard beat; on the picture, the cup lights as a game played by that offset would light it,
// and each step earlier lights it 10 ms sooner, from -50 to 250 ms.
TEST(Calibration, thePictureLightsOnTheMeasuredBeatAndMovesEarlierOrLaterByTenMs)
{
    ScriptedCalibration run;
    for (int beat = 1; beat <= 8; ++beat)
        run.runTo(sf::milliseconds(500 * beat + 80), {keyPressed(sf::Keyboard::Space)});
    run.runTo(sf::milliseconds(4700), {keyPressed(sf::Keyboard::Enter)});
    ASSERT_EQ(run.calibration->getStep(), Calibration::Step::Picture);
    EXPECT_EQ(run.calibration->getVisualOffset(), sf::Time::Zero);
    std::vector<int> lit = litFrom(run, 4800);
    ASSERT_FALSE(lit.empty());
    EXPECT_NEAR(lit.front(), 5080, 2) << "80 ms after the half second heard, as the presses were";

    run.runTo(sf::milliseconds(5900), {keyPressed(sf::Keyboard::Left), keyPressed(sf::Keyboard::Left),
                                       keyPressed(sf::Keyboard::A), keyPressed(sf::Keyboard::Right)});
    EXPECT_EQ(run.calibration->getVisualOffset(), sf::milliseconds(20));
    // The pad: one push past half-way is one step, however it wobbles, until it comes back under a quarter.
    run.runTo(sf::milliseconds(5910), {padMoved(sf::Joystick::PovX, -100.f), padMoved(sf::Joystick::PovX, -60.f),
                                       padMoved(sf::Joystick::PovX, -100.f), padMoved(sf::Joystick::PovX, 0.f),
                                       padMoved(sf::Joystick::X, -80.f)});
    EXPECT_EQ(run.calibration->getVisualOffset(), sf::milliseconds(40));
    lit = litFrom(run, 5920);
    ASSERT_FALSE(lit.empty());
    EXPECT_NEAR(lit.front(), 6040, 2) << "40 ms earlier";

    std::vector<sf::Event> rights(40, keyPressed(sf::Keyboard::Right));
    run.runTo(sf::milliseconds(7000), rights);
    EXPECT_EQ(run.calibration->getVisualOffset(), sf::milliseconds(-50));
    std::vector<sf::Event> lefts(40, keyPressed(sf::Keyboard::Left));
    run.runTo(sf::milliseconds(7010), lefts);
    EXPECT_EQ(run.calibration->getVisualOffset(), sf::milliseconds(250));
    EXPECT_EQ(run.calibration->getOutcome(), Calibration::Outcome::Measuring);
}
