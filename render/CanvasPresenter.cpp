#include "render/CanvasPresenter.hpp"

#include "render/presentCanvas.hpp"

#include <stdexcept>

void CanvasPresenter::present(sf::RenderWindow& window, sf::RenderTexture& picture)
{
    if (way == Way::Undecided)
    {
        way = Way::OpenGl;
        if (picture.setActive(true) && renderedInSoftware())
        {
            try
            {
                image = std::make_unique<XImagePresenter>();
                way = Way::Image;
            }
            catch (const std::runtime_error&)
            {
                // No image to share with this display: OpenGL shows the frames.
            }
        }
    }
    if (way == Way::Image)
    {
        if (image->present(window, picture))
            return;
        way = Way::OpenGl;
        image.reset();
    }
    presentCanvas(window, picture);
}
