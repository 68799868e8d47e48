#include "platform/ImagePresenter.hpp"

// Windows has no image presenter: its frames are always drawn with OpenGL. Windows draws OpenGL with the graphics
// card's driver, where that is the cheaper way; and a picture put into the window with GDI beside OpenGL's own
// double-buffered drawing is not one Windows promises to show (a pixel format cannot ask for both).
std::unique_ptr<ImagePresenter> makeImagePresenter()
{
    return nullptr;
}
