#pragma once

#include "platform/ImagePresenter.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

// Shows the finished canvas in the window, enlarged to the largest whole factor that fits, as sharp blocks centred
// on black, by the cheaper of two ways: drawn with OpenGL (presentCanvas), or, where OpenGL draws on the processor,
// put into the window as an image by the system's own means (ImagePresenter, an X image on Linux). The way is chosen at
// the first frame; a window the image cannot show falls back to OpenGL for good. The picture is the same either way.
class CanvasPresenter
{
public:
    void present(sf::RenderWindow& window, sf::RenderTexture& picture);

    // Whether the frames go through the system's image.
    bool showsImages() const { return way == Way::Image; }

private:
    enum class Way
    {
        Undecided,
        OpenGl,
        Image
    };

    Way way = Way::Undecided;
    std::unique_ptr<ImagePresenter> image;
};

// Whether the current OpenGL context draws on the processor: Mesa's llvmpipe and softpipe, and the like.
bool renderedInSoftware();
