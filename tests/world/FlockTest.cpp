/*
 * Tests Flock, which spawns Baseballers into a shared DrawList, applies a love to them in pass,
 * updates them against a beat board, and removes those that leave play. The World helper bundles a
 * DrawList, a Flock that draws into it, a BeatDriver whose board carries kill commands, and a
 * CountingCue for the blow sound. Its place, pass and doom helpers build the states that the tests
 * then check. spawn draws from kit::random, so seeding it fixes what spawn makes. Removing a
 * baseballer must take it out of the flock, out of the draw list and, once it has posted a kill,
 * off the board.
 */
#include "world/Flock.hpp"
#include "kit/Random.hpp"
#include "render/DrawList.hpp"
#include "support/BeatDriver.hpp"
#include "world/CountingCue.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/CircleShape.hpp>

#include <set>
#include <vector>

namespace
{

// At 1/64 s a frame there are 64 frames a second, which the fade test counts frames by.
const float Dt = 1.f / 64.f;

// flock is declared after drawList, so it is built with a live list and destroyed before that
// list, while it can still take out its entries.
struct World
{
    DrawList drawList;
    Flock flock{drawList};
    BeatDriver beats;
    CountingCue blow;

    // Places a baseballer and lets one still update copy the place to its wings.
    Baseballer& place(Baseballer& baseballer, sf::Vector2f position, float scale)
    {
        baseballer.setScale(scale, scale);
        baseballer.setPosition(position);
        // Returning the baseballer lets a call such as place(flock.spawn(...), ...) set up a fresh
        // one in a single line.
        baseballer.update(0.f, beats.board, blow);
        return baseballer;
    }

    // A pass with the player in the top half and no love open.
    void pass() { flock.pass(Dt, false, {150.f, 50.f}, 0.f, 0.f, beats.board); }

    // Wears one baseballer's health out with a love centred on its tip, then updates the flock so it posts its kill.
    void doom(Baseballer& baseballer)
    {
        // One whole second of love centred on wing A, in the bottom half when the wing is below y
        // = 100, so the love reaches the baseballer wherever it was placed.
        flock.pass(1.f, baseballer.getWingA().getPosition().y > 100.f, baseballer.getWingA().getPosition(), 10.f, 255.f,
                   beats.board);
        // An ASSERT in a void helper returns only from doom; the calling test goes on after a
        // failure.
        ASSERT_LE(baseballer.getHealth(), 0.f);
        // A zero-length update moves nothing but lets the baseballer post its kill command on the
        // board.
        flock.update(0.f, beats.board, blow);
        ASSERT_TRUE(baseballer.isKillPosted());
    }

    bool contains(const Baseballer* baseballer) const
    {
        // The flock holds owning pointers, so they are compared by their raw address.
        for (const auto& held : flock.getBaseballers())
            if (held.get() == baseballer)
                return true;
        return false;
    }
};

} // namespace

// 400 spawns alternate between the top and bottom halves, enough that both directions and the low
// heights each occur.
TEST(Flock, spawnsInThePlayersHalfJustOutsideTheEdgeItEnters)
{
    World world;
    int right = 0;
    int left = 0;
    int belowPicture = 0;
    for (int i = 0; i < 400; ++i)
    {
        const bool bottomHalf = i % 2 == 1;
        const Baseballer& made = world.flock.spawn(bottomHalf);
        const float s = made.getScale().x;
        EXPECT_EQ(made.getScale().y, s);
        EXPECT_GE(s, 8.f);
        EXPECT_LE(s, 30.f);

        const float y = made.getPosition().y;
        // The halves overlap: top spawns fall within y 0 to 130 and bottom ones within 100 to 230.
        EXPECT_GE(y, bottomHalf ? 100.f : 0.f);
        EXPECT_LE(y, bottomHalf ? 230.f : 130.f);
        // The picture is 200 high, so a bottom spawn may start partly below it.
        belowPicture += y > 200.f;

        if (made.isMovingRight())
        {
            ++right;
            // A right mover starts one scale length left of x = 0, just outside the left edge. A
            // left mover starts one scale length right of x = 300.
            EXPECT_EQ(made.getPosition().x, -s);
            EXPECT_GT(made.getSpeedX(), 0.f);
        }
        else
        {
            ++left;
            EXPECT_EQ(made.getPosition().x, 300.f + s);
            EXPECT_LT(made.getSpeedX(), 0.f);
        }
    }
    // With 400 draws, each direction must come up more than 150 times.
    EXPECT_GT(right, 150);
    EXPECT_GT(left, 150);
    EXPECT_GT(belowPicture, 0);

    // Kept in the order made, each in the draw list at layer 1, each with its own identity.
    const auto& baseballers = world.flock.getBaseballers();
    ASSERT_EQ(baseballers.size(), 400u);
    ASSERT_EQ(world.drawList.getEntries().size(), 400u);
    std::set<int> identities;
    for (std::size_t i = 0; i < baseballers.size(); ++i)
    {
        // spawn adds each one to the draw list in creation order, so entry i is baseballer i.
        EXPECT_EQ(world.drawList.getEntries()[i].drawable, baseballers[i].get());
        EXPECT_EQ(world.drawList.getEntries()[i].layer, 1);
        identities.insert(baseballers[i]->getIdentity());
    }
    EXPECT_EQ(identities.size(), 400u);
}

TEST(Flock, spawnDrawsSpeedScaleDirectionAndHeightInThatOrder)
{
    // The same four values are drawn in the order speed, scale, direction, height. Matching them
    // after reseeding shows that spawn draws in exactly that order and that building World draws
    // nothing.
    kit::setRandomSeed(4242u);
    const int speed = kit::random(40, 100);
    const int scale = kit::random(8, 30);
    const bool movesRight = kit::random(0, 1) != 0;
    const int height = kit::random(100, 230);

    kit::setRandomSeed(4242u);
    World world;
    const Baseballer& made = world.flock.spawn(true);
    // The speed's sign follows the drawn direction.
    EXPECT_EQ(made.getSpeedX(), movesRight ? speed : -speed);
    EXPECT_EQ(made.getScale().x, scale);
    EXPECT_EQ(made.isMovingRight(), movesRight);
    EXPECT_EQ(made.getPosition().y, height);
}

TEST(Flock, passRemovesNeighboursBeyondTheLeftEdgeAndLovesTheOneAfterThemInTheSamePass)
{
    World world;
    // At scale 10 the removal line is x = -15: -15.5 and -40 go, and -15, exactly on the line,
    // stays.
    world.place(world.flock.spawn(false), {-15.5f, 50.f}, 10.f);
    world.place(world.flock.spawn(false), {-40.f, 60.f}, 10.f);
    Baseballer& third = world.place(world.flock.spawn(false), {150.f, 50.f}, 10.f);
    Baseballer& fourth = world.place(world.flock.spawn(false), {-15.f, 70.f}, 10.f);

    // The love is centred on the third one's place, in the top half.
    world.flock.pass(Dt, false, {150.f, 50.f}, 10.f, 200.f, world.beats.board);

    // Scale 10: the removal line is x = -15, and only what is below it goes.
    ASSERT_EQ(world.flock.getBaseballers().size(), 2u);
    EXPECT_EQ(world.flock.getBaseballers()[0].get(), &third);
    EXPECT_EQ(world.flock.getBaseballers()[1].get(), &fourth);
    // Being loved turns its wing this red, although two neighbours ahead of it were removed in the
    // same pass.
    EXPECT_EQ(third.getWingA().getFillColor(), sf::Color(200, 20, 20));
    ASSERT_EQ(world.drawList.getEntries().size(), 2u);
    EXPECT_EQ(world.drawList.getEntries()[0].drawable, &third);
    EXPECT_EQ(world.drawList.getEntries()[1].drawable, &fourth);
}

TEST(Flock, manyLeavingInOnePassGoFromTheFlockAndTheDrawListWhileTheRestKeepTheirOrder)
{
    World world;
    const sf::CircleShape behind;
    const sf::CircleShape inFront;
    // These two entries at layers 5 and -1 are added before the baseballers at layer 1, so the
    // draw list must keep them around the removals.
    world.drawList.add(behind, 5);
    world.drawList.add(inFront, -1);
    std::vector<const Baseballer*> kept;
    for (int i = 0; i < 40; ++i)
    {
        // Every third one stays, i = 0, 3, ..., 39, so 14 are kept and 26 leave in one pass.
        const bool leaves = i % 3 != 0;
        Baseballer& made = world.place(world.flock.spawn(false), {leaves ? -100.f : 150.f, 50.f}, 10.f);
        if (!leaves)
            kept.push_back(&made);
    }
    world.pass();

    std::vector<const Baseballer*> held;
    for (const auto& baseballer : world.flock.getBaseballers())
        held.push_back(baseballer.get());
    EXPECT_EQ(held, kept);
    std::vector<const sf::Drawable*> drawn;
    for (const DrawEntry& entry : world.drawList.getEntries())
        drawn.push_back(entry.drawable);
    // The list is ordered by layer from 5 down to -1, not by when entries were added, so inFront
    // comes after the kept baseballers.
    std::vector<const sf::Drawable*> expected{&behind};
    expected.insert(expected.end(), kept.begin(), kept.end());
    expected.push_back(&inFront);
    EXPECT_EQ(drawn, expected);
}

TEST(Flock, takesItsBaseballersOutOfTheDrawListWhenItGoes)
{
    DrawList drawList;
    const sf::CircleShape other;
    drawList.add(other, 1);
    {
        // The flock lives only in this scope, so its destructor has to leave other's entry in the
        // list.
        Flock flock(drawList);
        for (int i = 0; i < 10; ++i)
            flock.spawn(i % 2 == 0);
        ASSERT_EQ(drawList.getEntries().size(), 11u);
    }
    ASSERT_EQ(drawList.getEntries().size(), 1u);
    EXPECT_EQ(drawList.getEntries()[0].drawable, &other);
}

TEST(Flock, newBaseballerIsNotLovedBeforeItsFirstUpdate)
{
    World world;
    Baseballer& made = world.flock.spawn(false);
    made.setPosition(150.f, 50.f);
    // Its wings are still at (0, 0) with scale 1: at the top edge of the world, in neither half.
    world.flock.pass(Dt, false, {0.f, 0.f}, 45.f, 255.f, world.beats.board);
    // 50 is a fresh baseballer's health, untouched.
    EXPECT_EQ(made.getHealth(), 50.f);
    EXPECT_EQ(made.getWingA().getFillColor(), sf::Color::Black);
}

TEST(Flock, updateRunsEveryBaseballerInOrder)
{
    World world;
    Baseballer& a = world.place(world.flock.spawn(false), {100.f, 50.f}, 10.f);
    Baseballer& b = world.place(world.flock.spawn(false), {200.f, 60.f}, 10.f);
    world.flock.update(Dt, world.beats.board, world.blow);
    // The wings take the place the body had before this update, while the body itself moves on, so
    // the wings trail by one update.
    EXPECT_EQ(a.getWingA().getPosition(), sf::Vector2f(100.f, 50.f));
    EXPECT_EQ(b.getWingA().getPosition(), sf::Vector2f(200.f, 60.f));
    EXPECT_NE(a.getPosition(), sf::Vector2f(100.f, 50.f));
    EXPECT_NE(b.getPosition(), sf::Vector2f(200.f, 60.f));
}

TEST(Flock, takesARemovedBaseballersWaitingKillOffTheBoard)
{
    World world;
    Baseballer& doomed = world.place(world.flock.spawn(false), {150.f, 50.f}, 10.f);
    world.doom(doomed);
    const std::string command = doomed.getKillCommand();
    ASSERT_TRUE(world.beats.board.has(command));

    // It leaves over the left edge before the beat releases its kill.
    doomed.setPosition(-100.f, 50.f);
    // At x = -100 it is past the removal line, so the pass drops it and its waiting command
    // together.
    world.pass();
    EXPECT_TRUE(world.flock.getBaseballers().empty());
    EXPECT_FALSE(world.beats.board.has(command));

    // The next one gets a name of its own, never the old one, and does not blow up untouched.
    Baseballer& next = world.place(world.flock.spawn(false), {150.f, 50.f}, 10.f);
    // A reused name would let the old, still released command blow up the newcomer at the next
    // half second.
    EXPECT_NE(next.getKillCommand(), command);
    world.beats.toNextHalfSecond();
    world.flock.update(Dt, world.beats.board, world.blow);
    EXPECT_FALSE(next.isDying());
    EXPECT_EQ(world.blow.plays, 0);
    EXPECT_TRUE(world.beats.board.getCommands().empty());
}

TEST(Flock, dropsARightFlyerOnceItIsBeyondTheRightEdgeAndTheLovesReach)
{
    World world;
    Baseballer& flyer = world.flock.spawn(false);
    flyer.setMovesRight(true);

    // Its left end 45.9 pixels beyond the picture: a full love from a player at the right edge still reaches it.
    world.place(flyer, {355.9f, 50.f}, 10.f);
    world.pass();
    ASSERT_TRUE(world.contains(&flyer));
    // A player at the right edge, (300, 45), with a full love.
    world.flock.pass(Dt, false, {300.f, 45.f}, 45.f, 200.f, world.beats.board);
    EXPECT_LT(flyer.getHealth(), 50.f);

    // Its left end 46 pixels beyond the edge: out of every love's reach, and of sight, yet it stays this pass.
    world.place(flyer, {356.f, 50.f}, 10.f);
    world.pass();
    ASSERT_TRUE(world.contains(&flyer));
    // At 356 the left end is exactly 46 beyond and it stays; at 356.5 it is past that and goes, so
    // removal needs to be strictly beyond 46.
    world.place(flyer, {356.5f, 50.f}, 10.f);
    world.pass();
    EXPECT_FALSE(world.contains(&flyer));
    EXPECT_TRUE(world.drawList.getEntries().empty());
}

TEST(Flock, keepsADoomedRightFlyerUntilItHasBlownUpAndFadedOut)
{
    World world;
    Baseballer& flyer = world.flock.spawn(false);
    flyer.setMovesRight(true);
    world.place(flyer, {250.f, 50.f}, 10.f);
    world.doom(flyer);

    // At x = 400 it is far beyond the edge, yet a doomed one is kept until its blow has played.
    world.place(flyer, {400.f, 50.f}, 10.f);
    world.pass();
    ASSERT_TRUE(world.contains(&flyer));

    // The next half second releases the kill, so it starts dying and the blow plays once.
    world.beats.toNextHalfSecond();
    world.flock.update(Dt, world.beats.board, world.blow);
    ASSERT_TRUE(flyer.isDying());
    EXPECT_EQ(world.blow.plays, 1);
    while (flyer.getFade() > 0.f)
    {
        world.pass();
        ASSERT_TRUE(world.contains(&flyer));
        world.flock.update(Dt, world.beats.board, world.blow);
    }
    world.pass();
    EXPECT_FALSE(world.contains(&flyer));
}

TEST(Flock, dropsADyingLeftFlyerOnceItHasFadedOutThoughItNeverPassesTheLeftEdge)
{
    World world;
    Baseballer& slow = world.flock.spawn(false);
    slow.setMovesRight(false);
    world.place(slow, {150.f, 50.f}, 10.f);
    world.doom(slow);
    world.beats.toNextHalfSecond();
    world.flock.update(Dt, world.beats.board, world.blow);
    ASSERT_TRUE(slow.isDying());

    // 0.85 s of fading at 64 frames a second: 55 frames.
    int frames = 1;
    while (slow.getFade() > 0.f)
    {
        world.pass();
        ASSERT_TRUE(world.contains(&slow));
        world.flock.update(Dt, world.beats.board, world.blow);
        ++frames;
    }
    EXPECT_EQ(frames, 55);
    // It is still right of its removal line, -scale - 5, so only the finished fade removes it.
    EXPECT_GT(slow.getPosition().x, -slow.getScale().x - 5.f);
    world.pass();
    EXPECT_FALSE(world.contains(&slow));
    EXPECT_TRUE(world.drawList.getEntries().empty());
    // Fading out plays no second blow.
    EXPECT_EQ(world.blow.plays, 1);
}

TEST(Flock, leavesTheDrawListWhenItGoes)
{
    DrawList drawList;
    {
        Flock flock(drawList);
        flock.spawn(false);
        flock.spawn(true);
        EXPECT_EQ(drawList.getEntries().size(), 2u);
    }
    EXPECT_TRUE(drawList.getEntries().empty());
}

TEST(Flock, forecastsABlowOnlyForADoomedOneThatWillStillBeInPlayAtTheRelease)
{
    World world;
    // The seed fixes the left flyer's drawn speed, which the leaving time depends on.
    kit::setRandomSeed(5);
    Baseballer& leftFlyer = world.flock.spawn(false);
    leftFlyer.setMovesRight(false);
    world.place(leftFlyer, {40.f, 50.f}, 10.f);
    EXPECT_FALSE(world.flock.blowsWithin(0.5f)) << "not doomed";
    world.doom(leftFlyer);
    // It leaves play once beyond -15: at its speed it gets there after (40 + 15) / speed seconds.
    const float leaves = 55.f / -leftFlyer.getSpeedX();
    // Just before it reaches the line, its blow still falls inside play; just after, it does not.
    EXPECT_TRUE(world.flock.blowsWithin(leaves * 0.99f));
    EXPECT_FALSE(world.flock.blowsWithin(leaves * 1.01f));

    // Once its kill is taken it blows no more.
    world.beats.toNextHalfSecond();
    world.flock.update(0.f, world.beats.board, world.blow);
    ASSERT_TRUE(leftFlyer.isDying());
    // Its kill was taken, so not even a zero window counts a blow.
    EXPECT_FALSE(world.flock.blowsWithin(0.f));

    // A right flyer is not taken out of play while doomed, however far it flies.
    Baseballer& rightFlyer = world.flock.spawn(false);
    rightFlyer.setMovesRight(true);
    world.place(rightFlyer, {295.f, 50.f}, 10.f);
    world.doom(rightFlyer);
    // A right flyer is kept while doomed, so even a 60 s window still counts its blow.
    EXPECT_TRUE(world.flock.blowsWithin(60.f));
}
