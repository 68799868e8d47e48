/*
 * Each screen gets its canvas sized and the close action bound. A frame is drawn by clearing to
 * opaque black, drawing the list and the flicker, then handing the canvas to the presenter.
 */
#include "app/Screen.hpp"

#include "app/Settings.hpp"
#include "input/Bindings.hpp"
#include "render/presentCanvas.hpp"

#include <utility>

Screen::Screen(kit::ActionMap::KeyState isKeyDown, kit::JoystickState pads)
    : actions(std::move(isKeyDown), std::move(pads))
{
    canvas().create(CANVAS_WIDTH, CANVAS_HEIGHT);
    bindCloseAction(actions);
}

void Screen::present(sf::RenderWindow& window)
{
    canvas().clear(sf::Color(0, 0, 0, 255));
    drawList.draw(canvas());

    drawFlicker(canvas());

    presenter.present(window, canvas());
}
