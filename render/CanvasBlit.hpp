#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

// Copies a finished picture into a window's own framebuffer, enlarged, with the driver's framebuffer blit. Nothing
// is shaded or blended on the way, so a software renderer does it for less than it takes to draw the picture as a
// textured rectangle of the window's size; the picture is the same, every picture pixel a block of whole pixels.
// Framebuffers belong to one OpenGL context, so a window made anew (a switch to and from fullscreen) gets a new one.
class CanvasBlit
{
public:
    CanvasBlit();
    ~CanvasBlit();
    CanvasBlit(const CanvasBlit&) = delete;
    CanvasBlit& operator=(const CanvasBlit&) = delete;

    // Copies the picture to the window's rectangle of `factor` times its size with its top left at `corner`, with
    // the window's context active. False where the driver has no framebuffer blit; the caller draws instead.
    bool copy(sf::RenderWindow& window, const sf::RenderTexture& picture, sf::Vector2u corner, unsigned factor);

private:
    struct Functions;

    bool prepare(unsigned texture);

    // The entry points of the context's driver, looked up with it.
    std::unique_ptr<Functions> gl;

    sf::Uint64 context = 0;
    unsigned framebuffer = 0;
    unsigned attached = 0;
    bool usable = false;
};
