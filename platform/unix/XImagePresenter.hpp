#pragma once

#include "platform/ImagePresenter.hpp"

#include <memory>

// The image presenter of X11: the enlarged canvas is an image shared with the X server (MIT-SHM), put into the
// window.
class XImagePresenter : public ImagePresenter
{
public:
    // Opens a connection of its own to the display. Throws std::runtime_error when there is none, or when the
    // server cannot share an image with this process (MIT-SHM), as across a network.
    XImagePresenter();
    ~XImagePresenter() override;
    XImagePresenter(const XImagePresenter&) = delete;
    XImagePresenter& operator=(const XImagePresenter&) = delete;

    // Shows the finalised picture in the window, and waits until the server has taken it. False, with nothing
    // shown, when the window's pixels are not 8-bit red, green and blue in 32 bits, or the picture cannot be read.
    bool present(sf::RenderWindow& window, sf::RenderTexture& picture) override;

private:
    struct Shared;

    // Made for one window and size, anew when the window changes (a switch to fullscreen makes a new one).
    bool prepare(unsigned long window, sf::Vector2u size);
    void enlarge(sf::Vector2u pictureSize);

    std::unique_ptr<Shared> shared;
};
