#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

// Shows the canvas in a window without OpenGL: the canvas is read back, enlarged by the processor into an image and
// put into the window by the system's own means. Where OpenGL itself runs on the processor (Mesa's llvmpipe on a
// machine without a graphics driver, in a virtual machine, under Xvfb), filling the whole window through it costs
// several times the copy; with a graphics card, drawing it with OpenGL is cheaper (CanvasPresenter chooses). The
// picture is the one drawEnlarged gives: the largest whole factor that fits, every canvas pixel a sharp block,
// centred on black.
class ImagePresenter
{
public:
    virtual ~ImagePresenter() = default;

    // Shows the finalised picture in the window, and waits until the system has taken it. False, with nothing shown,
    // when the window cannot take such an image or the picture cannot be read.
    virtual bool present(sf::RenderWindow& window, sf::RenderTexture& picture) = 0;
};

// The system's image presenter for this display, or none where it has no such way (Windows, or an X server that
// shares no images with this process, as across a network).
std::unique_ptr<ImagePresenter> makeImagePresenter();
