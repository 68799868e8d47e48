#pragma once

#include "render/XImagePresenter.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>

// Shows the finished canvas in the window, enlarged to the largest whole factor that fits, as sharp blocks centred
// on black, by the cheaper of two ways: drawn with OpenGL (presentCanvas), or, where OpenGL draws on the processor,
// put into the window as an X image (XImagePresenter). The way is chosen at the first frame; a window the image
// cannot show falls back to OpenGL for good. The picture is the same either way.
class CanvasPresenter
{
public:
    void present(sf::RenderWindow& window, sf::RenderTexture& picture);

    // Whether the frames go through the X image.
    bool showsImages() const { return way == Way::Image; }

private:
    enum class Way
    {
        Undecided,
        OpenGl,
        Image
    };

    Way way = Way::Undecided;
    std::unique_ptr<XImagePresenter> image;
};
