// A whole game driven frame by frame with scripted music, frame times and input: no window, no audio device,
// no waiting. (Textures and text need an OpenGL context, hence a display test.)

#include "support/RoundHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

// Builds a keyboard event with only its type and key code set; the other fields are
// value-initialised, so Shift, Control and the other modifier flags read false. A test pushes it
// into `pending`, and a later poll delivers it.
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = type;
    event.key.code = key;
    return event;
}

// A window-close event with no payload; the round posts it on its board under "close", like a key
// press.
sf::Event closeEvent()
{
    sf::Event event{};
    event.type = sf::Event::Closed;
    return event;
}

// Taken once from the harness so the tests can tell in advance which frame moves the music offset
// past a half second.
const sf::Time FrameTime = RoundHarness::frameTime();

struct RoundFixture : RoundHarness
{
    // Runs frames until the music has passed the given offset; every frame must go on playing.
    void playUntil(sf::Time offset)
    {
        // The offset is checked before each frame, so the loop stops on the first frame that
        // reaches or passes `offset`. An ASSERT failure here returns only from playUntil, and the
        // calling test goes on.
        while (base.offset < offset)
            ASSERT_EQ(frame(), Round::Outcome::Playing);
    }

    Player& player() { return round->getPlayer(); }
};

} // namespace

TEST_F(RoundFixture, SetUpPutsTheDrawablesBackToFront)
{
    // The draw list is filled during start, before any frame has run.
    start();
    std::vector<const sf::Drawable*> order;
    for (const DrawEntry& entry : drawList.getEntries())
        order.push_back(entry.drawable);
    // Back to front: the two scrolling backgrounds, the selector, dust and player, then the
    // overlays, with the ending card and its title last so they cover everything.
    const std::vector<const sf::Drawable*> expected{&round->getBackgroundA(),
                                                    &round->getBackgroundB(),
                                                    &round->getRegionSelector(),
                                                    &round->getDust().getDrawable(),
                                                    &round->getPlayer(),
                                                    &round->getTimeIcon(),
                                                    &round->getCountdown(),
                                                    &round->getBeatIndicator(),
                                                    &round->getEndingCard().getCard(),
                                                    &round->getEndingCard().getTitle()};
    EXPECT_EQ(order, expected);

    // A baseballer made later goes in front of the countdown and the beat indicator, and behind the card.
    playUntil(sf::milliseconds(300));
    ASSERT_FALSE(round->getFlock().getBaseballers().empty());
    const auto& entries = drawList.getEntries();
    // The card and title stay the last two entries, so a baseballer inserted later lands at size −
    // 3. With the ten setup entries and one baseballer, that is index 8, just after the beat
    // indicator at 7.
    EXPECT_EQ(entries[entries.size() - 3].drawable, round->getFlock().getBaseballers().front().get());
}

TEST_F(RoundFixture, StartsAtOneOfFourPointsWithItsHalfsStemLoud)
{
    // Forty seeds must between them give exactly the four corners, and no other position.
    std::set<std::pair<float, float>> starts;
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        // Each start adds its drawables again, so the list is emptied before each seed.
        drawList.clear();
        start(seed);
        const sf::Vector2f at = player().getPosition();
        starts.insert({at.x, at.y});
        // A start at y 150 is in the bottom half. Only that half's stem is loud, and the base
        // stem's volume is never set.
        const bool bottomStart = at.y == 150.f;
        EXPECT_EQ(top.volume, bottomStart ? 0.f : 100.f);
        EXPECT_EQ(bottom.volume, bottomStart ? 100.f : 0.f);
        EXPECT_EQ(base.volumeSets, 0);
    }
    const std::set<std::pair<float, float>> corners{{50.f, 50.f}, {250.f, 50.f}, {50.f, 150.f}, {250.f, 150.f}};
    EXPECT_EQ(starts, corners);
}

TEST_F(RoundFixture, AKeyPressIsPostedTheFrameAfterItsPollAndActsOnTheNextHalfSecond)
{
    start();
    const sf::Vector2f startAt = player().getPosition();
    pending.push_back(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right));
    ASSERT_EQ(frame(), Round::Outcome::Playing); // the press is polled at the end of this frame
    // The press was only polled in the first frame, so the board does not have it yet.
    EXPECT_FALSE(round->getBoard().has("move right"));
    ASSERT_EQ(frame(), Round::Outcome::Playing);
    EXPECT_TRUE(round->getBoard().has("move right"));
    // Posted but not ready: a move waits for the next half second of the music.
    EXPECT_FALSE(round->getBoard().isReady("move right"));
    EXPECT_EQ(player().getColor(), sf::Color(255, 100, 100, 255)); // tinted while the move waits

    while (base.offset + FrameTime < sf::milliseconds(500))
    {
        ASSERT_EQ(frame(), Round::Outcome::Playing);
        EXPECT_EQ(player().getPosition(), startAt);
    }
    ASSERT_EQ(frame(), Round::Outcome::Playing); // the music passes the half second in this frame
    EXPECT_FALSE(round->getBoard().has("move right"));
    // The dash is released on the half second, so the player is moving fast to the right, the tint
    // is gone and the dash cue has played once.
    EXPECT_GT(player().velocity.x, 300.f);
    EXPECT_GT(player().getPosition().x, startAt.x);
    EXPECT_EQ(player().getColor(), sf::Color::White);
    EXPECT_EQ(dash.plays, 1);
}

TEST_F(RoundFixture, CloseEndsTheGameTheFrameAfterItsRelease)
{
    start();
    // Starting at 100 ms makes 500 ms the first half second after the close is posted.
    base.offset = sf::milliseconds(100);
    pending.push_back(closeEvent());
    ASSERT_EQ(frame(), Round::Outcome::Playing);
    ASSERT_EQ(frame(), Round::Outcome::Playing); // posted here
    EXPECT_TRUE(round->getBoard().has("close"));
    while (!round->getBoard().isReady("close"))
        ASSERT_EQ(frame(), Round::Outcome::Playing);
    // The close becomes ready on the frame whose offset lies in [500 ms, 500 ms + FrameTime).
    EXPECT_GE(base.offset, sf::milliseconds(500));
    EXPECT_LT(base.offset, sf::milliseconds(500) + FrameTime);
    // The game reports Closed only on the frame after the release.
    EXPECT_EQ(frame(), Round::Outcome::Closed);
}

TEST_F(RoundFixture, EscapeHeldFromTheStartClosesOnTheFirstHalfSecond)
{
    // Escape is put in `held` before start, so it is down from the very first poll.
    held.insert(sf::Keyboard::Escape);
    start();
    Round::Outcome outcome = Round::Outcome::Playing;
    while (outcome == Round::Outcome::Playing)
        outcome = frame();
    EXPECT_EQ(outcome, Round::Outcome::Closed);
    EXPECT_GE(base.offset, sf::milliseconds(500));
    // Up to two frames past 500 ms are allowed: one for the poll to post the close, and one for
    // the frame after its release.
    EXPECT_LE(base.offset, sf::milliseconds(500) + FrameTime + FrameTime);
}

TEST_F(RoundFixture, AStoppedBaseStemEndsTheGameAtOnce)
{
    // The base stem is already stopped when the round starts, so the first frame must end the game
    // before anything is updated.
    base.status = sf::SoundSource::Stopped;
    start();
    EXPECT_EQ(frame(), Round::Outcome::MusicEnded);
    EXPECT_EQ(round->getBackgroundA().getPosition(), sf::Vector2f(0.f, 0.f)); // the world did not move
    EXPECT_TRUE(round->getFlock().getBaseballers().empty());
}

TEST_F(RoundFixture, TheSelectorFollowsThePlayersHalfAndTheStemsFollowIt)
{
    start(3);
    // With y exactly 100, the player is still counted in the top half.
    player().setPosition(120.f, 100.f); // exactly on the line: still the top half
    frame();
    EXPECT_FALSE(round->isBottomHalf());
    EXPECT_EQ(round->getRegionSelector().getPosition(), sf::Vector2f(0.f, 0.f));

    player().setPosition(120.f, 100.5f);
    // The mixer fades the stems one step per frame instead of switching at once.
    const int topBefore = round->getMixer().getTopVolume();
    frame();
    EXPECT_TRUE(round->isBottomHalf());
    EXPECT_EQ(round->getRegionSelector().getPosition(), sf::Vector2f(0.f, 100.f));
    // One frame after the player crosses into the bottom half, the top volume has dropped by 2,
    // and it never goes below 0.
    EXPECT_EQ(round->getMixer().getTopVolume(), std::max(topBefore - 2, 0));
    // At 2 per frame, a full 100 reaches 0 within 50 frames, so 60 frames are enough for both
    // stems to settle.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(top.volume, 0.f);
    EXPECT_EQ(bottom.volume, 100.f);
    EXPECT_EQ(base.volumeSets, 0); // the base stem is never touched
}

TEST_F(RoundFixture, BackgroundsScrollAndWrapToExactly300)
{
    // A 120 s stem keeps the 29.5 s stall below from ending the music.
    base.duration = sf::seconds(120.f);
    start();
    // One second scrolls 10 px: A goes from 0 to −10, and B, which starts 300 to its right, goes
    // to 290.
    frame(sf::seconds(1.f));
    EXPECT_FLOAT_EQ(round->getBackgroundA().getPosition().x, -10.f);
    EXPECT_FLOAT_EQ(round->getBackgroundB().getPosition().x, 290.f);
    // With 29.5 s at 10 px/s, A would reach −10 − 295 = −305; it passes −300 and is set to exactly
    // 300. B moves the full step, from 290 − 295 to −5.
    frame(sf::seconds(29.5f)); // a long stall: A passes -300 and jumps to exactly 300, the rest of the step dropped
    EXPECT_EQ(round->getBackgroundA().getPosition().x, 300.f);
    EXPECT_FLOAT_EQ(round->getBackgroundB().getPosition().x, -5.f);
}

TEST_F(RoundFixture, CountdownFollowsTheSecondsPlayed)
{
    start();
    frame();
    // The first frame shows the full 10.
    EXPECT_EQ(round->getCountdown().getString(), "10");
    // Setting the offset one frame early makes the next frame land at 9990 ms. With 10 ms left,
    // the display still shows 1.
    base.offset = sf::milliseconds(9990) - FrameTime;
    frame();
    EXPECT_EQ(round->getCountdown().getString(), "1");
    frame();
    // The next frame passes 10 s and shows 0. At 13 s it still shows 0, so the countdown never
    // goes negative.
    EXPECT_EQ(round->getCountdown().getString(), "0");
    base.offset = sf::seconds(13.f);
    frame();
    EXPECT_EQ(round->getCountdown().getString(), "0");
}

TEST_F(RoundFixture, TheCardFadesInOverTheLastFourSecondsOneFrameBehindTheTitle)
{
    start();
    // With a 14 s stem the fade starts at 10 s, so at 9.5 s there is no fade yet.
    base.offset = sf::seconds(9.5f);
    frame();
    EXPECT_EQ(round->getEndingCard().getFadeLevel(), 0.f);
    EXPECT_EQ(round->getEndingCard().getTitle().getFillColor().a, 0);

    // Two seconds into a four-second fade gives half of 255, 127.5. The title's alpha truncates
    // that to 127, and the card lags one frame behind.
    base.offset = sf::seconds(12.f) - FrameTime; // two seconds before the end of a 14 s stem
    frame();
    EXPECT_FLOAT_EQ(round->getEndingCard().getFadeLevel(), 127.5f);
    EXPECT_EQ(round->getEndingCard().getTitle().getFillColor().a, 127);
    EXPECT_LT(round->getEndingCard().getCard().getFillColor().a, 127);
    // A zero-length frame lets the card catch up to the title's level without moving the fade
    // further.
    frame(sf::Time::Zero);
    EXPECT_EQ(round->getEndingCard().getCard().getFillColor().a, 127);
}

TEST_F(RoundFixture, AShortBaseStemFadesFromTheFirstFrame)
{
    // On a 3 s stem the fade would start 4 s before the end, which is 1 s before the music begins.
    base.duration = sf::seconds(3.f);
    start();
    frame(sf::milliseconds(500));
    // Fade start is 1 s before the music began: (0.5 + 1) s of fade at 63.75 a second.
    EXPECT_FLOAT_EQ(round->getEndingCard().getFadeLevel(), 95.625f);
    // 95.625 truncated to an alpha of 95.
    EXPECT_EQ(round->getEndingCard().getTitle().getFillColor().a, 95);
}

TEST_F(RoundFixture, ToggledOneTapOpensTheLoveCircleForGoodAndTheNextTapClosesIt)
{
    RoundOptions options;
    // In Toggle mode a single tap opens the love, and the next tap closes it.
    options.controls.loveMode = LoveMode::Toggle;
    start(1, options);
    // A press and its release between the same two frames: the key is never seen held across a
    // frame.
    const auto tap = [this]
    {
        key(sf::Keyboard::LShift, true);
        key(sf::Keyboard::LShift, false);
    };
    playUntil(sf::milliseconds(300));
    // A tap at 300 ms opens the circle on the 500 ms beat.
    tap();
    playUntil(sf::milliseconds(2800));
    // Open two seconds on, with nothing held: the flash has faded and the rim is left.
    EXPECT_TRUE(player().loving);
    EXPECT_EQ(player().loveCircle.getRadius(), 45.f);
    EXPECT_EQ(player().loveStrength, 0.f);
    EXPECT_EQ(player().loveCircle.getOutlineColor(), sf::Color(0, 0, 0, 80));
    EXPECT_EQ(zoop.plays, 1);

    // A second tap at 2.8 s closes the circle on the next half second, 3 s. One frame before that,
    // the radius is still 45.
    tap();
    playUntil(sf::milliseconds(3000) - FrameTime);
    EXPECT_EQ(player().loveCircle.getRadius(), 45.f) << "it closes on the half second";
    playUntil(sf::milliseconds(3300));
    EXPECT_FALSE(player().loving);
    EXPECT_EQ(player().loveCircle.getRadius(), 0.f);
    // Once closed, the board keeps neither the love nor the unlove word.
    EXPECT_FALSE(round->getBoard().has("love"));
    EXPECT_FALSE(round->getBoard().has("unlove"));
}
