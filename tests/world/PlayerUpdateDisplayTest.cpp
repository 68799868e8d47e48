// The player's update. These need no window, but every sprite needs a texture and so an OpenGL context.

#include "kit/Random.hpp"
#include "sprites/TestTexture.hpp"
#include "support/BeatDriver.hpp"
#include "world/Player.hpp"
#include "world/SoundCue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{

// Counts how often it is played, so a test can check how many dashes or love starts sounded
// without any audio being produced.
struct CountingCue : SoundCue
{
    // Starts at zero in every Stage, because each test and each case builds its own.
    int starts = 0;
    void play() override { ++starts; }
};

// A player on a 16 by 10 texture (unless told otherwise) in the middle of the world, with a board on scripted music.
struct Stage
{
    // The texture member is declared before player, so it is built first and player is handed a
    // finished texture; reordering those members would give player an unbuilt one.
    explicit Stage(unsigned width = 16, unsigned height = 10)
        : texture(makeTestTexture(width, height))
        , player(texture, "")
    {
        // Whole-pixel middle, as the game sets it: odd sizes round down.
        const unsigned originX = width / 2;
        // For a 15 by 9 texture this gives (7, 4), the origin that
        // originIsTheTextureCentreCutToWholePixels expects after a frame.
        const unsigned originY = height / 2;
        player.setOrigin(static_cast<float>(originX), static_cast<float>(originY));
        // Every expected position in these tests starts from (150, 60), well inside the edges, so
        // only the wrap tests move it.
        player.setPosition(150.f, 60.f);
    }

    // The first cue sounds for taken moves and the second for started loves, which is why tests
    // read dash.starts for moves and zoop.starts for loves.
    void frame(float dt) { player.update(dt, beats.board, dash, zoop); }

    // Posts the commands and plays the music on to the next half second, so all are ready together.
    void ready(const std::vector<std::string>& names)
    {
        // commandValue starts as OnHalfSecond, so each posted command waits on the board until the
        // music reaches a half second.
        for (const std::string& name : names)
            beats.board.post(name, player.commandValue);
        // Without this step a frame leaves the commands waiting, as
        // moveWaitingForItsBeatIsNotTaken shows.
        beats.toNextHalfSecond();
    }

    // Opens the love circle fully and lets the love's flash die away.
    void openCircle()
    {
        // The circle opens at 200 pixels per second and is capped at 45, so the 0.3 s frame
        // reaches 45 (60 is cut back) and leaves the flash at 255 − 60 = 195.
        ready({"love"});
        frame(0.3f);
        // Two seconds take 400 off the flash, so the strength reaches its floor of 0 whatever it
        // was.
        frame(2.f);
        ASSERT_TRUE(player.loving);
        ASSERT_EQ(player.loveCircle.getRadius(), 45.f);
    }

    sf::Texture texture;
    Player player;
    BeatDriver beats;
    CountingCue dash;
    CountingCue zoop;
};

// Any colour other than pure white counts as tinted; this one lets tests see a taken move turn the
// player white again.
const sf::Color Tint(255, 100, 100);

} // namespace

TEST(PlayerMoves, newPlayerStartsAtRestWithItsFixedValues)
{
    Stage stage;
    const Player& player = stage.player;
    EXPECT_EQ(player.speed, 350);
    EXPECT_EQ(player.deceleration, 800);
    EXPECT_EQ(player.velocity, sf::Vector2f());
    EXPECT_EQ(player.commandValue, OnHalfSecond);
    EXPECT_EQ(player.loveMaxRadius, 45);
    EXPECT_FALSE(player.loving);
    EXPECT_EQ(player.loveStrength, 0.f);
}

// In the expected velocities, whatever the posting order, moves are applied as up, down, left,
// right, and the last of these wins: {down, up} ends moving down and {left, down} ends moving
// left.
TEST(PlayerMoves, everyReadyMoveIsTakenAndTheLastInOrderDecides)
{
    struct Case
    {
        std::vector<std::string> moves;
        sf::Vector2f velocity;
    };
    const std::vector<Case> cases{
        {{"move up"}, {0.f, -350.f}},
        {{"move down"}, {0.f, 350.f}},
        {{"move left"}, {-350.f, 0.f}},
        {{"move right"}, {350.f, 0.f}},
        {{"move right", "move up"}, {350.f, 0.f}},
        {{"move up", "move down", "move left", "move right"}, {350.f, 0.f}},
        {{"move left", "move down"}, {-350.f, 0.f}},
        {{"move down", "move up"}, {0.f, 350.f}},
    };
    // Each case gets a fresh Stage so velocities, counts and the board carry nothing over.
    for (const Case& c : cases)
    {
        Stage stage;
        stage.player.setColor(Tint);
        stage.ready(c.moves);
        // At dt 0 nothing moves, grows or spins, but the commands are still taken.
        stage.frame(0.f);
        EXPECT_EQ(stage.player.velocity, c.velocity) << c.moves.size() << " moves from " << c.moves.front();
        // Every taken move sounds a dash, even when a later move overrides its velocity.
        EXPECT_EQ(stage.dash.starts, static_cast<int>(c.moves.size()));
        EXPECT_TRUE(stage.beats.board.getCommands().empty());
        EXPECT_EQ(stage.player.getColor(), sf::Color::White);
        EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(150.f, 60.f));
        EXPECT_EQ(stage.player.getRotation(), 0.f);
    }
}

// Posted but not released by a beat, the move stays on the board and the player keeps its tint.
TEST(PlayerMoves, moveWaitingForItsBeatIsNotTaken)
{
    Stage stage;
    stage.player.setColor(Tint);
    stage.beats.board.post("move left", stage.player.commandValue);
    stage.frame(0.016f);
    EXPECT_EQ(stage.player.velocity, sf::Vector2f());
    EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(150.f, 60.f));
    EXPECT_TRUE(stage.beats.board.has("move left"));
    EXPECT_EQ(stage.dash.starts, 0);
    EXPECT_EQ(stage.player.getColor(), Tint);
}

// The run-down of 800 per second starts in the frame the move is taken: 350 − 800 × 0.01 = 342,
// then 334.
TEST(PlayerMoves, dashRunsDownFromTheFrameItIsTaken)
{
    Stage stage;
    stage.ready({"move right"});
    stage.frame(0.01f);
    EXPECT_FLOAT_EQ(stage.player.velocity.x, 342.f);
    stage.frame(0.01f);
    EXPECT_FLOAT_EQ(stage.player.velocity.x, 334.f);

    // A new move replaces the whole velocity, so the old x is dropped rather than added to.
    stage.ready({"move up"});
    stage.frame(0.01f);
    EXPECT_EQ(stage.player.velocity.x, 0.f);
    EXPECT_FLOAT_EQ(stage.player.velocity.y, -342.f);
}

// 100 − 800 would give −700; the run-down stops at 0 instead, and the position is unchanged
// because movement uses the run-down velocity.
TEST(PlayerMoves, runDownStopsAtZeroWithoutOvershooting)
{
    Stage stage;
    stage.player.velocity = {100.f, -100.f};
    stage.frame(1.f);
    EXPECT_EQ(stage.player.velocity, sf::Vector2f());
    EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(150.f, 60.f));
}

// Exactly 5 is kept, while 4.99 is set to rest even with dt 0, so the rest check runs whether or
// not time passes.
TEST(PlayerMoves, componentsStrictlyBetweenMinusFiveAndFiveComeToRest)
{
    Stage stage;
    stage.player.velocity = {5.f, -5.f};
    stage.frame(0.f);
    EXPECT_EQ(stage.player.velocity, sf::Vector2f(5.f, -5.f));

    stage.player.velocity = {4.99f, -4.99f};
    stage.frame(0.f);
    EXPECT_EQ(stage.player.velocity, sf::Vector2f());

    // Run down to 4 in this frame: at rest at once, and no movement by it.
    stage.player.velocity = {12.f, -12.f};
    stage.frame(0.01f);
    EXPECT_EQ(stage.player.velocity, sf::Vector2f());
    EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(150.f, 60.f));
}

// 180.9 − 80 = 100.9; the move uses 100 per second, so 0.1 s moves 10 pixels, to x 160 and y 50.
TEST(PlayerMoves, movesByTheVelocityCutToWholePixelsPerSecond)
{
    Stage stage;
    stage.player.velocity = {180.9f, -180.9f};
    stage.frame(0.1f);
    // Run down to 100.9 and moved by 100 per second; the stored velocity keeps its fraction.
    EXPECT_NEAR(stage.player.velocity.x, 100.9f, 1e-3f);
    EXPECT_NEAR(stage.player.velocity.y, -100.9f, 1e-3f);
    EXPECT_FLOAT_EQ(stage.player.getPosition().x, 160.f);
    EXPECT_FLOAT_EQ(stage.player.getPosition().y, 50.f);
}

// At 1/60 s each frame takes 13.33 off: after 25 frames 16.67 is left, and frame 26 brings it to
// 3.33, under 5, so it rests; the cap of 100 frames stops a player that never rests from looping
// forever.
TEST(PlayerMoves, dashCarriesAbout73PixelsAndRestsAfterAboutAThirdOfASecond)
{
    Stage stage;
    stage.ready({"move right"});
    int frames = 0;
    do
    {
        stage.frame(1.f / 60.f);
        ++frames;
    } while (stage.player.velocity.x != 0.f && frames < 100);
    EXPECT_EQ(frames, 26);
    EXPECT_NEAR(stage.player.getPosition().x - 150.f, 73.33f, 0.01f);
}

// The edges shown are x at 300 and −16 (minus the texture width) and y at 200 and −10 (minus its
// height); sitting exactly on an edge does not wrap, and both axes can wrap in the same frame.
TEST(PlayerWrap, eachEdgeWrapsOnlyOnceCrossed)
{
    struct Case
    {
        sf::Vector2f from;
        sf::Vector2f to;
    };
    // The texture is 16 by 10.
    const std::vector<Case> cases{
        {{300.f, 60.f}, {300.f, 60.f}},   {{300.5f, 60.f}, {-16.f, 60.f}},   {{-16.f, 60.f}, {-16.f, 60.f}},
        {{-16.5f, 60.f}, {300.f, 60.f}},  {{150.f, 200.f}, {150.f, 200.f}},  {{150.f, 200.5f}, {150.f, -10.f}},
        {{150.f, -10.f}, {150.f, -10.f}}, {{150.f, -10.5f}, {150.f, 200.f}}, {{301.f, 201.f}, {-16.f, -10.f}},
        {{-20.f, -20.f}, {300.f, 200.f}},
    };
    for (const Case& c : cases)
    {
        Stage stage;
        stage.player.setPosition(c.from);
        stage.frame(0.f);
        EXPECT_EQ(stage.player.getPosition(), c.to) << "from (" << c.from.x << ", " << c.from.y << ")";
    }
}

// Half scale would put the left edge at −8, yet −15.5 stays, so the edge comes from the unscaled
// texture.
TEST(PlayerWrap, edgesUseTheTextureSizeWhateverTheScaleAndOrigin)
{
    Stage stage;
    stage.player.setScale(0.5f, 0.5f);
    stage.player.setColor(Tint);
    stage.player.setPosition(-15.5f, -9.5f);
    stage.frame(0.f);
    EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(-15.5f, -9.5f));
}

// −10 − 350 × 0.1 = −45 is past −16, so the player lands exactly on x 300.
TEST(PlayerWrap, playerLeavingOnTheLeftComesBackOnTheRight)
{
    Stage stage;
    stage.player.setPosition(-10.f, 60.f);
    stage.player.velocity = {-350.f, 0.f};
    stage.frame(0.1f);
    EXPECT_EQ(stage.player.getPosition(), sf::Vector2f(300.f, 60.f));
}

TEST(PlayerLook, tintedPlayerCrouchesToHalfSize)
{
    Stage stage;
    stage.player.setColor(Tint);
    stage.frame(0.05f);
    EXPECT_FLOAT_EQ(stage.player.getScale().x, 0.75f);
    EXPECT_FLOAT_EQ(stage.player.getScale().y, 0.75f);
    stage.frame(0.06f);
    EXPECT_EQ(stage.player.getScale(), sf::Vector2f(0.5f, 0.5f));
    stage.frame(1.f);
    EXPECT_EQ(stage.player.getScale(), sf::Vector2f(0.5f, 0.5f));
}

// The same rate upward: 0.5 + 0.25 = 0.75, then capped at 1.
TEST(PlayerLook, whitePlayerSwellsToFullSize)
{
    Stage stage;
    stage.player.setScale(0.5f, 0.5f);
    stage.frame(0.05f);
    EXPECT_FLOAT_EQ(stage.player.getScale().x, 0.75f);
    stage.frame(0.06f);
    EXPECT_EQ(stage.player.getScale(), sf::Vector2f(1.f, 1.f));
    stage.frame(1.f);
    EXPECT_EQ(stage.player.getScale(), sf::Vector2f(1.f, 1.f));
}

// The first case shrinks x to 0.47, past 0.5, so both axes are set to 0.5; in the second, x is
// still above 0.5, so y is carried down to 0.47 alongside it.
TEST(PlayerLook, onlyTheHorizontalScaleIsCompared)
{
    Stage stage;
    stage.player.setColor(Tint);
    stage.player.setScale(0.52f, 0.9f);
    stage.frame(0.01f);
    EXPECT_EQ(stage.player.getScale(), sf::Vector2f(0.5f, 0.5f));

    stage.player.setScale(0.9f, 0.52f);
    stage.frame(0.01f);
    EXPECT_FLOAT_EQ(stage.player.getScale().x, 0.85f);
    EXPECT_FLOAT_EQ(stage.player.getScale().y, 0.47f);
}

// Only alpha differs from white, and that alone makes the player shrink: 1 − 5 × 0.02 = 0.9.
TEST(PlayerLook, anyChannelOffWhiteCountsAsTinted)
{
    Stage stage;
    stage.player.setColor(sf::Color(255, 255, 255, 254));
    stage.frame(0.02f);
    EXPECT_FLOAT_EQ(stage.player.getScale().x, 0.9f);
}

// The move whitens the player before the scale step, so it grows in this frame: 0.5 + 0.1 = 0.6.
TEST(PlayerLook, takenMoveWhitensAndSwellsInTheSameFrame)
{
    Stage stage;
    stage.player.setColor(Tint);
    stage.player.setScale(0.5f, 0.5f);
    stage.ready({"move down"});
    stage.frame(0.02f);
    EXPECT_FLOAT_EQ(stage.player.getScale().x, 0.6f);
}

TEST(PlayerLook, spinsClockwiseMovingRightOrDownAndBackMovingLeftOrUp)
{
    struct Case
    {
        std::string move;
        float rotation;
    };
    // 342 pixels per second after the run-down, for 0.01 s, at 2 degrees per pixel per second.
    for (const Case& c : {Case{"move right", 6.84f}, Case{"move down", 6.84f}, Case{"move left", 360.f - 6.84f},
                          Case{"move up", 360.f - 6.84f}})
    {
        Stage stage;
        stage.ready({c.move});
        stage.frame(0.01f);
        EXPECT_NEAR(stage.player.getRotation(), c.rotation, 1e-3f) << c.move;
    }

    // A player at rest does not turn, whatever dt is.
    Stage still;
    still.frame(0.5f);
    EXPECT_EQ(still.player.getRotation(), 0.f);
}

// The origin is set back every frame, so an origin changed between frames is undone.
TEST(PlayerLook, originIsTheTextureCentreCutToWholePixels)
{
    Stage stage(15, 9);
    stage.player.setOrigin(0.f, 0.f);
    stage.frame(0.016f);
    EXPECT_EQ(stage.player.getOrigin(), sf::Vector2f(7.f, 4.f));
}

// The love is posted but never released, so it stays on the board for all 60 frames; the expected
// sets need every offset of −1, 0 and +1 to turn up in those draws.
TEST(PlayerLook, tremblesByUpToAPixelOnlyWhileALoveIsOnTheBoard)
{
    Stage stage(15, 9);
    stage.beats.board.post("love", stage.player.commandValue);
    std::set<float> xs;
    std::set<float> ys;
    for (int i = 0; i < 60; ++i)
    {
        stage.frame(0.016f);
        xs.insert(stage.player.getOrigin().x);
        ys.insert(stage.player.getOrigin().y);
    }
    EXPECT_EQ(xs, (std::set<float>{6.f, 7.f, 8.f}));
    EXPECT_EQ(ys, (std::set<float>{3.f, 4.f, 5.f}));

    // With no love on the board, the next frame puts the origin back at the plain centre.
    stage.beats.board.remove("love");
    stage.frame(0.016f);
    EXPECT_EQ(stage.player.getOrigin(), sf::Vector2f(7.f, 4.f));
}

TEST(PlayerLook, trembleDrawsTheVerticalOffsetFirst)
{
    Stage stage(15, 9);
    stage.beats.board.post("love", stage.player.commandValue);
    // Reseeding to the same value replays the same draws inside the frame, so the origin shows
    // which offset was drawn first.
    kit::setRandomSeed(77u);
    const int y = kit::random(3, 5);
    const int x = kit::random(6, 8);
    kit::setRandomSeed(77u);
    stage.frame(0.016f);
    EXPECT_EQ(stage.player.getOrigin(), sf::Vector2f(static_cast<float>(x), static_cast<float>(y)));
}

// The love is taken off the board and sounds once; after 0.01 s the flash is at 255 − 2 = 253 and
// the radius at 2.
TEST(PlayerLove, readyLoveOpensAClosedCircle)
{
    Stage stage;
    stage.ready({"love"});
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
    EXPECT_EQ(stage.zoop.starts, 1);
    EXPECT_FALSE(stage.beats.board.has("love"));
    // The circle already grows and the flash already fades in the frame the love starts.
    EXPECT_FLOAT_EQ(stage.player.loveStrength, 253.f);
    EXPECT_FLOAT_EQ(stage.player.loveCircle.getRadius(), 2.f);
    stage.frame(0.01f);
    EXPECT_FLOAT_EQ(stage.player.loveCircle.getRadius(), 4.f);
    EXPECT_EQ(stage.zoop.starts, 1);
}

// A circle still closing from 3 turns the love back to waiting while it shrinks to 1 at 200 per
// second.
TEST(PlayerLove, loveWaitsUntilTheClosingCircleHasClosedThenStartsInTheSamePulse)
{
    Stage stage;
    stage.player.loveCircle.setRadius(3.f);
    stage.ready({"love"});
    stage.frame(0.01f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_TRUE(stage.beats.board.has("love"));
    EXPECT_FALSE(stage.beats.board.isReady("love"));
    EXPECT_FLOAT_EQ(stage.player.loveCircle.getRadius(), 1.f);

    // Still inside the 25 ms pulse: the love is released again, and waits again while the radius is above 0.
    stage.beats.step(sf::milliseconds(10));
    ASSERT_TRUE(stage.beats.board.isReady("love"));
    stage.frame(0.01f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 0.f);

    // The radius was 0 going into this frame, so the love, released again within the pulse,
    // starts.
    stage.beats.step(sf::milliseconds(10));
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
    EXPECT_EQ(stage.zoop.starts, 1);
}

// 30 ms runs past the 25 ms pulse, so the returned love is not released again until the next half
// second.
TEST(PlayerLove, loveMadeToWaitPastThePulseStartsOnALaterBeat)
{
    Stage stage;
    stage.player.loveCircle.setRadius(3.f);
    stage.ready({"love"});
    stage.frame(0.01f);
    stage.beats.step(sf::milliseconds(30));
    stage.frame(0.01f);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 0.f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_TRUE(stage.beats.board.has("love"));

    stage.beats.toNextHalfSecond();
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
}

// At 0.15 s the circle is at 30 and still opening; the unlove is turned back until it reaches 45,
// then closes on the next beat, already 2 smaller in that frame.
TEST(PlayerLove, unloveWaitsUntilTheOpeningCircleIsFullyOpen)
{
    Stage stage;
    stage.ready({"love"});
    stage.frame(0.15f);
    ASSERT_FLOAT_EQ(stage.player.loveCircle.getRadius(), 30.f);

    stage.ready({"unlove"});
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
    EXPECT_TRUE(stage.beats.board.has("unlove"));
    EXPECT_FALSE(stage.beats.board.isReady("unlove"));
    stage.frame(0.1f);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 45.f);
    EXPECT_TRUE(stage.player.loving);

    stage.beats.toNextHalfSecond();
    stage.frame(0.01f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_FALSE(stage.beats.board.has("unlove"));
    EXPECT_FLOAT_EQ(stage.player.loveCircle.getRadius(), 43.f);
}

// The unlove closes the open circle but stays ready, because a love is still waiting on the board.
TEST(PlayerLove, unloveStaysReadyWhileALoveIsOnTheBoardAndClosesThatLoveLater)
{
    Stage stage;
    stage.openCircle();
    stage.ready({"unlove"});
    stage.beats.board.post("love", stage.player.commandValue);
    stage.frame(0.01f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_TRUE(stage.beats.board.isReady("unlove"));

    stage.frame(0.3f);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 0.f);
    EXPECT_TRUE(stage.beats.board.isReady("unlove"));

    // The waiting love starts on the next beat; the unlove then waits for the circle to open.
    stage.beats.toNextHalfSecond();
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
    EXPECT_EQ(stage.zoop.starts, 2);
    stage.frame(0.01f);
    EXPECT_TRUE(stage.player.loving);
    EXPECT_FALSE(stage.beats.board.isReady("unlove"));
    stage.frame(0.3f);
    stage.beats.toNextHalfSecond();
    stage.frame(0.01f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_TRUE(stage.beats.board.getCommands().empty());
}

// With love and unlove both ready on an open circle, only the love is handled: it is turned back
// to wait, and the circle neither closes nor changes size.
TEST(PlayerLove, onlyTheFirstApplicableRuleIsCarriedOut)
{
    Stage stage;
    stage.openCircle();
    stage.ready({"love", "unlove"});
    stage.frame(0.01f);
    // The love is sent back to wait; the ready unlove is left for a later frame.
    EXPECT_FALSE(stage.beats.board.isReady("love"));
    EXPECT_TRUE(stage.beats.board.isReady("unlove"));
    EXPECT_TRUE(stage.player.loving);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 45.f);
}

TEST(PlayerLove, unloveWithNoLoveOpenOrWaitingIsDropped)
{
    {
        // This unlove was never released, yet it is dropped because no love is open or waiting.
        Stage closed;
        closed.beats.board.post("unlove", OnHalfSecond);
        closed.frame(0.01f);
        EXPECT_FALSE(closed.beats.board.has("unlove"));
    }
    {
        // A closing circle counts as no love open: the unlove goes while the radius keeps falling,
        // 20 to 18.
        Stage closing;
        closing.player.loveCircle.setRadius(20.f);
        closing.ready({"unlove"});
        closing.frame(0.01f);
        EXPECT_FALSE(closing.beats.board.has("unlove"));
        EXPECT_FLOAT_EQ(closing.player.loveCircle.getRadius(), 18.f);
    }
    {
        // A love waiting on the board keeps the unlove, even with the circle closing.
        Stage loveWaiting;
        loveWaiting.player.loveCircle.setRadius(20.f);
        loveWaiting.beats.board.post("love", OnHalfSecond);
        loveWaiting.beats.board.post("unlove", OnHalfSecond);
        loveWaiting.frame(0.01f);
        EXPECT_TRUE(loveWaiting.beats.board.has("unlove"));
    }
}

// Love and move are taken in one frame, so the circle is checked against a player that has already
// moved.
TEST(PlayerLove, circleFollowsThePlayerWithItsCentreOnThePlayersPosition)
{
    Stage stage;
    stage.ready({"love", "move right"});
    stage.frame(0.1f);
    const sf::CircleShape& circle = stage.player.loveCircle;
    const float radius = circle.getRadius();
    ASSERT_FLOAT_EQ(radius, 20.f);
    EXPECT_EQ(circle.getPosition(), stage.player.getPosition());
    // The origin leaves out the rim, so the circle's centre lands on the player: to a fraction of a pixel, as the
    // thirty-sided outline is a little narrower than it is tall.
    const sf::Vector2f centre = circle.getTransform().transformPoint(radius, radius);
    EXPECT_NEAR(centre.x, stage.player.getPosition().x, 0.3f);
    EXPECT_NEAR(centre.y, stage.player.getPosition().y, 0.3f);
}

// Fill alpha follows the flash strength and the outline thickness is strength / 180 + 1, while the
// outline colour stays fixed.
TEST(PlayerLove, flashFadesWhileTheRimStays)
{
    Stage stage;
    stage.ready({"love"});
    stage.frame(0.01f);
    const sf::CircleShape& circle = stage.player.loveCircle;
    EXPECT_EQ(circle.getFillColor(), sf::Color(255, 255, 255, 253));
    EXPECT_EQ(circle.getOutlineColor(), sf::Color(0, 0, 0, 80));
    EXPECT_FLOAT_EQ(circle.getOutlineThickness(), 253.f / 180.f + 1.f);

    // The strength is cut to a whole alpha.
    stage.player.loveStrength = 101.7f;
    // 101.7 − 200 × 0.005 = 100.7, and the alpha keeps only the whole part.
    stage.frame(0.005f);
    EXPECT_EQ(circle.getFillColor().a, 100);

    // 255 falls to 0 in 1.275 s, and stays there while the circle stays open.
    stage.player.loveStrength = 255.f;
    // The flash falls at 200 per second, so 255 takes exactly 1.275 s and then stays at 0.
    stage.frame(1.275f);
    EXPECT_EQ(stage.player.loveStrength, 0.f);
    stage.frame(0.5f);
    EXPECT_EQ(stage.player.loveStrength, 0.f);
    EXPECT_EQ(circle.getFillColor(), sf::Color(255, 255, 255, 0));
    EXPECT_FLOAT_EQ(circle.getOutlineThickness(), 1.f);
    EXPECT_EQ(circle.getRadius(), 45.f);
}

// The flash keeps fading while the circle closes: 255 − 60 = 195 over the opening frame, then 195
// − 60 = 135 over the closing one.
TEST(PlayerLove, longFrameOpensOrClosesTheCircleInOneStep)
{
    Stage stage;
    stage.ready({"love"});
    stage.frame(0.3f);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 45.f);
    EXPECT_FLOAT_EQ(stage.player.loveStrength, 195.f);

    stage.ready({"unlove"});
    stage.frame(0.3f);
    EXPECT_FALSE(stage.player.loving);
    EXPECT_EQ(stage.player.loveCircle.getRadius(), 0.f);
    EXPECT_FLOAT_EQ(stage.player.loveStrength, 135.f);
}

TEST(PlayerForecast, aWaitingMoveAlwaysDashesAndALoveStartsOnlyIfTheCircleWillHaveClosed)
{
    // What the next release does, from the board and the circle as a frame leaves them; `seconds` is the least time
    // the frames before the release will take.
    struct Case
    {
        const char* what;
        bool loving;
        float radius;
        std::vector<std::string> waiting; // posted, not released
        bool unloveReady;
        float seconds;
        bool dashes;
        bool loveStarts;
    };
    // Closing from 20 at 200 per second takes 0.1 s and from 45 takes 0.225 s, which set the
    // limits here; an already closed circle starts the love even at −1 s, and an opening one with
    // an unlove ready never does.
    const std::vector<Case> cases{
        {"nothing on the board", false, 0.f, {}, false, 0.4f, false, false},
        {"a move waits", false, 0.f, {"move left"}, false, 0.f, true, false},
        {"a love waits, the circle closed", false, 0.f, {"love"}, false, -1.f, false, true},
        {"closing, closed in time", false, 20.f, {"love"}, false, 0.1f, false, true},
        {"closing, not closed in time", false, 20.f, {"love"}, false, 0.099f, false, false},
        {"open with no unlove: it cannot close", true, 45.f, {"love"}, false, 1.f, false, false},
        {"open and an unlove ready: it closes from the next frame", true, 45.f, {"love"}, true, 0.225f, false, true},
        {"open, unlove ready, too little time", true, 45.f, {"love"}, true, 0.2f, false, false},
        {"opening, unlove ready: the unlove must wait", true, 30.f, {"love"}, true, 1.f, false, false},
    };
    for (const Case& c : cases)
    {
        Stage stage;
        // The unlove is released before the others are posted, because ready() plays on to a beat
        // that would release the waiting commands too.
        if (c.unloveReady)
            stage.ready({"unlove"});
        for (const std::string& name : c.waiting)
            stage.beats.board.post(name, stage.player.commandValue);
        // These are set without running a frame, so both forecasts read exactly the state given in
        // the case.
        stage.player.loving = c.loving;
        stage.player.loveCircle.setRadius(c.radius);
        EXPECT_EQ(stage.player.dashWaits(stage.beats.board), c.dashes) << c.what;
        EXPECT_EQ(stage.player.loveStartsWithin(stage.beats.board, c.seconds), c.loveStarts) << c.what;
    }
}
