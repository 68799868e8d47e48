#pragma once

#include "render/Batchable.hpp"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Time.hpp>

// The beat made visible, for a player who cannot hear it: a dark ball rolls along a track into a cup, in the
// stopwatch's colours, and the cup's hollow lights red on each half second. It keeps time with the position the
// commands are released by, so it shows the beat exactly when the game acts on it. Its picture is 27 by 11 pixels,
// from its position; hidden, it draws nothing at all.
class BeatIndicator : public sf::Drawable, public sf::Transformable, public Batchable
{
public:
    static constexpr int Width = 27;
    static constexpr int Height = 11;
    // Where the ball is: 0 in the cup, 1 to 9 along the track towards it.
    static constexpr int Steps = 10;

    BeatIndicator();

    // Follows the beat clock's position, shown or not.
    void update(sf::Time position, bool shown);

    bool isShown() const { return shown; }
    int getStep() const { return step; }
    bool isLit() const { return lit; }

    void appendTo(VertexBatch& batch) const override;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void build();

    bool shown = false;
    int step = 0;
    bool lit = false;
    sf::VertexArray triangles{sf::Triangles}; // in its own pixels, from its top-left corner
};

// Where the ball of the beat indicator is at a position of the music: the whole two-pixel step nearest to a steady
// roll that reaches the cup on every half second.
int beatIndicatorStep(sf::Time position);

// Whether the cup is lit at a position of the music: for the first 75 ms of every half second on which the game
// acts (the music's very start is none).
bool beatIndicatorLit(sf::Time position);
