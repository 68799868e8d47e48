#include "game/BeatIndicator.hpp"

#include "render/VertexBatch.hpp"
#include "render/addBox.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <array>

namespace
{

const sf::Int64 HalfSecondMs = 500;
const sf::Int64 StepMs = HalfSecondMs / BeatIndicator::Steps;
const sf::Int64 LitMs = 75;

// The stopwatch's palette (tools/art/time.txt): its outline, face and shade, and the red of its hand.
const sf::Color Outline(0x2e, 0x2a, 0x3f);
const sf::Color Face(0xf4, 0xef, 0xe2);
const sf::Color Shade(0xd6, 0xcf, 0xc0);
const sf::Color Red(0xc0, 0x44, 0x4a);

// The track and the cup, one character a pixel: o outline, f face, d the cup's hollow.
const std::array<const char*, BeatIndicator::Height> Picture{
    "...................ooooo...", //
    "..................offfffo..", //
    ".ooooooooooooooooofffffffo.", //
    "offffffffffffffffffdddddffo", //
    "offffffffffffffffffdddddffo", //
    "offffffffffffffffffdddddffo", //
    "offffffffffffffffffdddddffo", //
    "offffffffffffffffffdddddffo", //
    ".ooooooooooooooooofffffffo.", //
    "..................offfffo..", //
    "...................ooooo...", //
};

// The cup's hollow, and the ball's size and the column of its middle in the cup.
const sf::IntRect Hollow(19, 3, 5, 5);
constexpr int BallSize = 3;
constexpr int CupColumn = 21;
constexpr int BallRow = 4;

sf::Color colourOf(char pixel)
{
    return pixel == 'o' ? Outline : pixel == 'd' ? Shade : Face;
}

} // namespace

int beatIndicatorStep(sf::Time position)
{
    const sf::Int64 intoHalfSecond = position.asMilliseconds() % HalfSecondMs;
    return static_cast<int>((intoHalfSecond + StepMs / 2) / StepMs % BeatIndicator::Steps);
}

bool beatIndicatorLit(sf::Time position)
{
    const sf::Int64 ms = position.asMilliseconds();
    return ms >= HalfSecondMs && ms % HalfSecondMs < LitMs;
}

BeatIndicator::BeatIndicator()
{
    build();
}

void BeatIndicator::update(sf::Time position, bool show)
{
    shown = show;
    const int newStep = beatIndicatorStep(position);
    const bool newLit = beatIndicatorLit(position);
    if (newStep == step && newLit == lit)
        return;
    step = newStep;
    lit = newLit;
    build();
}

void BeatIndicator::build()
{
    triangles.clear();
    // Runs of one colour along each row: a few dozen boxes rather than a box a pixel.
    for (int row = 0; row < Height; ++row)
    {
        const char* line = Picture[static_cast<std::size_t>(row)];
        int start = 0;
        for (int column = 1; column <= Width; ++column)
        {
            if (column < Width && line[column] == line[start])
                continue;
            if (line[start] != '.')
                addBox(triangles, sf::FloatRect(sf::IntRect(start, row, column - start, 1)), colourOf(line[start]));
            start = column;
        }
    }
    if (lit)
        addBox(triangles, sf::FloatRect(Hollow), Red);
    // Along the track two pixels a step; step 0 is in the cup.
    const int middle = step == 0 ? CupColumn : CupColumn - 2 * (Steps - step);
    addBox(triangles, sf::FloatRect(sf::IntRect(middle - BallSize / 2, BallRow, BallSize, BallSize)), Outline);
}

void BeatIndicator::appendTo(VertexBatch& batch) const
{
    if (!shown)
        return;
    batch.use(nullptr);
    const sf::Transform& transform = getTransform();
    for (std::size_t i = 0; i + 2 < triangles.getVertexCount(); i += 3)
    {
        sf::Vertex corners[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
        for (sf::Vertex& corner : corners)
            corner.position = transform.transformPoint(corner.position);
        batch.addTriangle(corners[0], corners[1], corners[2]);
    }
}

void BeatIndicator::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!shown)
        return;
    states.transform *= getTransform();
    target.draw(triangles, states);
}
