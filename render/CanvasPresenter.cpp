/*
 * Chooses once, at the first frame, between putting the canvas into the window through an image
 * presenter and drawing it with OpenGL, and tells processor-run OpenGL renderers apart by their
 * names.
 */
#include "render/CanvasPresenter.hpp"

#include "render/presentCanvas.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <string>

void CanvasPresenter::present(sf::RenderWindow& window, sf::RenderTexture& picture)
{
    if (way == Way::Undecided)
    {
        way = Way::OpenGl;
        // Without an image presenter for this display, OpenGL shows the frames.
        if (picture.setActive(true) && renderedInSoftware())
            image = makeImagePresenter();
        if (image)
            way = Way::Image;
    }
    if (way == Way::Image)
    {
        if (image->present(window, picture))
            return;
        // A failed image switches to OpenGL for good, and this same frame is still drawn with it.
        way = Way::OpenGl;
        image.reset();
    }
    presentCanvas(window, picture);
}

bool renderedInSoftware()
{
    const auto getString = reinterpret_cast<decltype(&glGetString)>(sf::Context::getFunction("glGetString"));
    const auto* renderer = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (renderer == nullptr)
        return false;
    const std::string name(renderer);
    // A match anywhere in the renderer's name counts.
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}
