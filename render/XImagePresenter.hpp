#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

// Shows the canvas in a window without OpenGL: the canvas is read back, enlarged by the processor into an image
// shared with the X server, and put into the window. Where OpenGL itself runs on the processor (Mesa's llvmpipe
// on a machine without a graphics driver, in a virtual machine, under Xvfb), filling the whole window through it
// costs several times the copy; with a graphics card, drawing it with OpenGL is cheaper (CanvasPresenter chooses).
// The picture is the one drawEnlarged gives: the largest whole factor that fits, every canvas pixel a sharp block,
// centred on black.
class XImagePresenter
{
public:
    // Opens a connection of its own to the display. Throws std::runtime_error when there is none, or when the
    // server cannot share an image with this process (MIT-SHM), as across a network.
    XImagePresenter();
    ~XImagePresenter();
    XImagePresenter(const XImagePresenter&) = delete;
    XImagePresenter& operator=(const XImagePresenter&) = delete;

    // Shows the finalised picture in the window, and waits until the server has taken it. False, with nothing
    // shown, when the window's pixels are not 8-bit red, green and blue in 32 bits, or the picture cannot be read.
    bool present(sf::RenderWindow& window, sf::RenderTexture& picture);

private:
    struct Shared;

    // Made for one window and size, anew when the window changes (a switch to fullscreen makes a new one).
    bool prepare(unsigned long window, sf::Vector2u size);
    void enlarge(sf::Vector2u pictureSize);

    std::unique_ptr<Shared> shared;
};

// Whether the current OpenGL context draws on the processor: Mesa's llvmpipe and softpipe, and the like.
bool renderedInSoftware();
