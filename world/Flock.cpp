/*
 * Keeps the baseballers and their draw-list entries in step. Spawn gives each one a fresh
 * identity, a random scale, direction and height, and a place just past its entry edge, then adds
 * it to the draw list. Pass drops those out of play, clearing their kill commands and draw-list
 * entries before they are destroyed. The destructor takes every remaining one off the draw list.
 */
#include "world/Flock.hpp"

#include "app/Settings.hpp"
#include "game/CommandBoard.hpp"
#include "kit/Random.hpp"
#include "render/DrawList.hpp"

namespace
{
constexpr int BaseballerLayer = 1;
}

Flock::Flock(DrawList& list)
    : drawList(list)
{
}

Flock::~Flock()
{
    std::vector<const sf::Drawable*> drawn;
    for (const auto& baseballer : baseballers)
        drawn.push_back(baseballer.get());
    // Takes every remaining baseballer off the draw list in one call, before the vector destroys
    // them.
    drawList.remove(std::move(drawn));
}

Baseballer& Flock::spawn(bool bottomHalf)
{
    auto baseballer = std::make_unique<Baseballer>(nextIdentity++);
    const auto s = static_cast<float>(kit::random(8, 30));
    baseballer->setScale(s, s);
    baseballer->setMovesRight(kit::random(0, 1) != 0);
    const auto y = static_cast<float>(bottomHalf ? kit::random(100, 230) : kit::random(0, 130));
    // Just past the entry edge by its scale: a scale of 12 moving right starts at x = -12.
    const float x = baseballer->isMovingRight() ? -s : CANVAS_WIDTH + s;
    baseballer->setPosition(x, y);

    baseballers.push_back(std::move(baseballer));
    Baseballer& made = *baseballers.back();
    drawList.add(made, BaseballerLayer);
    return made;
}

void Flock::pass(float dt, bool bottomHalf, sf::Vector2f lovePosition, float loveRadius, float loveStrength,
                 CommandBoard& board)
{
    // The kept ones close up in place and those out of play are set aside, so a pass costs one walk over the
    // list however many leave. They go from the draw list before they are destroyed.
    std::vector<std::unique_ptr<Baseballer>> leaving;
    auto kept = baseballers.begin();
    for (auto& slot : baseballers)
    {
        Baseballer& baseballer = *slot;
        if (baseballer.isOutOfPlay())
        {
            if (baseballer.isKillPosted())
                board.remove(baseballer.getKillCommand());
            leaving.push_back(std::move(slot));
            continue;
        }
        baseballer.applyLove(dt, bottomHalf, lovePosition, loveRadius, loveStrength);
        // Until the first one leaves, kept and slot are the same element, so nothing moves.
        if (&*kept != &slot)
            *kept = std::move(slot);
        ++kept;
    }
    if (leaving.empty())
        return;
    // The tail holds only the emptied slots of those that left.
    baseballers.erase(kept, baseballers.end());
    std::vector<const sf::Drawable*> gone;
    gone.reserve(leaving.size());
    for (const auto& baseballer : leaving)
        gone.push_back(baseballer.get());
    // The leaving baseballers are destroyed only when `leaving` goes out of scope, after this.
    drawList.remove(std::move(gone));
}

bool Flock::blowsWithin(float seconds) const
{
    for (const auto& baseballer : baseballers)
        if (baseballer->blowsWithin(seconds))
            return true;
    return false;
}

void Flock::update(float dt, CommandBoard& board, SoundCue& blow)
{
    for (const auto& baseballer : baseballers)
        baseballer->update(dt, board, blow);
}
