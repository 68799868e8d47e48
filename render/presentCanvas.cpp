#include "render/presentCanvas.hpp"

#include "app/Settings.hpp"

#include "kit/Random.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

namespace
{

struct Enlargement
{
    unsigned factor = 1;
    sf::Vector2u corner;
    bool coversTarget = true;
};

Enlargement enlargementOf(sf::Vector2u area, sf::Vector2u size)
{
    Enlargement enlargement;
    enlargement.factor = std::max(1u, std::min(area.x / size.x, area.y / size.y));
    const sf::Vector2u covered(size.x * enlargement.factor, size.y * enlargement.factor);
    enlargement.coversTarget = covered == area;
    // Centred on a whole pixel, rounded down.
    enlargement.corner =
        sf::Vector2u((area.x - std::min(covered.x, area.x)) / 2, (area.y - std::min(covered.y, area.y)) / 2);
    return enlargement;
}

// In a window of the picture's own shape the picture covers it all; on a screen of another shape the borders are
// black.
void clearBorders(sf::RenderTarget& target, const Enlargement& enlargement)
{
    if (!enlargement.coversTarget)
        target.clear(sf::Color(0, 0, 0, 255));
}

void drawScaled(sf::RenderTarget& target, const sf::RenderTexture& picture, const Enlargement& enlargement)
{
    // The canvas texture is never smoothed, so one scaled draw straight to the target gives the sharp blocks;
    // an intermediate target would only cost a second full-window draw. Whole pixels keep the blocks sharp.
    sf::Sprite enlarged(picture.getTexture());
    const auto factor = static_cast<float>(enlargement.factor);
    enlarged.setScale(factor, factor);
    enlarged.setPosition(static_cast<float>(enlargement.corner.x), static_cast<float>(enlargement.corner.y));
    target.draw(enlarged, sf::RenderStates::Default);
}

} // namespace

void drawEnlarged(sf::RenderTarget& target, sf::RenderTexture& picture)
{
    picture.display();
    const Enlargement enlargement = enlargementOf(target.getSize(), picture.getSize());
    clearBorders(target, enlargement);
    drawScaled(target, picture, enlargement);
}

void presentCanvas(sf::RenderWindow& window, sf::RenderTexture& picture, CanvasBlit& blit)
{
    picture.display();
    const Enlargement enlargement = enlargementOf(window.getSize(), picture.getSize());
    clearBorders(window, enlargement);
    if (!blit.copy(window, picture, enlargement.corner, enlargement.factor))
        drawScaled(window, picture, enlargement);
    window.display();
}

void drawFlicker(sf::RenderTarget& target)
{
    const auto alpha = static_cast<sf::Uint8>(kit::random(0, 1));
    // Blended at alpha 0 the grey leaves every pixel as it is; the software renderer would still blend the whole
    // canvas for it.
    if (alpha == 0)
        return;
    sf::RectangleShape overlay(sf::Vector2f(static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)));
    overlay.setFillColor(sf::Color(146, 146, 146, alpha));
    target.draw(overlay, sf::RenderStates::Default);
}
