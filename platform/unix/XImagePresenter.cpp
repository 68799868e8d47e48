#include "platform/unix/XImagePresenter.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

// Xlib's macros (None, Status, Bool...) clash with SFML's names: its headers come after every SFML header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

template <typename Function>
Function glFunction(const char* name)
{
    return reinterpret_cast<Function>(sf::Context::getFunction(name));
}

// Xlib's own handler ends the process on any refused request, and its handlers take no pointer of ours: a refusal
// while the presenter asks something that may be refused is noted here instead.
bool refused = false;

int noteRefusal(Display*, XErrorEvent*)
{
    refused = true;
    return 0;
}

// Runs a request that the server may refuse, and waits for its answer. True when it was not refused.
template <typename Request>
bool answered(Display* display, Request request)
{
    refused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    request();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !refused;
}

// Where an 8-bit channel lies in a pixel of 32 bits, or -1 for a channel of another width.
int channelShift(unsigned long mask)
{
    for (int shift = 0; shift <= 24; shift += 8)
        if (mask == (0xfful << shift))
            return shift;
    return -1;
}

bool littleEndian()
{
    const std::uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

struct XImagePresenter::Shared
{
    Display* display = nullptr;
    unsigned long window = 0;
    sf::Vector2u size;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    GC gc = nullptr;
    int shifts[3] = {0, 0, 0};
    decltype(&glReadPixels) readPixels = nullptr;
    // The canvas as OpenGL reads it, bottom row first, and one enlarged row of window pixels.
    std::vector<std::uint8_t> picture;
    std::vector<std::uint32_t> row;

    void release()
    {
        if (gc != nullptr)
            XFreeGC(display, gc);
        gc = nullptr;
        if (attached)
        {
            XShmDetach(display, &segment);
            XSync(display, False);
            shmdt(segment.shmaddr);
        }
        attached = false;
        if (image != nullptr)
        {
            // The pixels are the shared segment's, not Xlib's to free.
            image->data = nullptr;
            XDestroyImage(image);
        }
        image = nullptr;
        window = 0;
    }
};

XImagePresenter::XImagePresenter()
    : shared(std::make_unique<Shared>())
{
    shared->display = XOpenDisplay(nullptr);
    if (shared->display == nullptr)
        throw std::runtime_error("no display to put the canvas in");
    if (XShmQueryExtension(shared->display) == False)
    {
        XCloseDisplay(shared->display);
        throw std::runtime_error("the display shares no images with its clients");
    }
}

XImagePresenter::~XImagePresenter()
{
    shared->release();
    XCloseDisplay(shared->display);
}

bool XImagePresenter::prepare(unsigned long window, sf::Vector2u size)
{
    Shared& s = *shared;
    s.release();
    XWindowAttributes attributes{};
    if (!answered(s.display, [&] { XGetWindowAttributes(s.display, window, &attributes); }) ||
        attributes.visual == nullptr)
        return false;
    const Visual& visual = *attributes.visual;
    s.shifts[0] = channelShift(visual.red_mask);
    s.shifts[1] = channelShift(visual.green_mask);
    s.shifts[2] = channelShift(visual.blue_mask);
    if (visual.c_class != TrueColor || *std::min_element(s.shifts, s.shifts + 3) < 0)
        return false;
    s.image = XShmCreateImage(s.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                              &s.segment, size.x, size.y);
    if (s.image == nullptr)
        return false;
    const int hostOrder = littleEndian() ? LSBFirst : MSBFirst;
    const auto bytes = static_cast<std::size_t>(s.image->bytes_per_line) * size.y;
    if (s.image->bits_per_pixel != 32 || s.image->byte_order != hostOrder)
        return false;
    s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.segment.shmid < 0)
        return false;
    void* const memory = shmat(s.segment.shmid, nullptr, 0);
    // Removed as soon as both sides have let go of it, even if this process ends without a word.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (reinterpret_cast<std::intptr_t>(memory) == -1)
        return false;
    s.segment.shmaddr = s.image->data = static_cast<char*>(memory);
    s.segment.readOnly = False;
    s.attached = answered(s.display, [&] { XShmAttach(s.display, &s.segment); });
    if (!s.attached)
    {
        shmdt(memory);
        return false;
    }
    // The borders of a picture that does not fill the window stay black.
    std::memset(s.image->data, 0, bytes);
    s.gc = XCreateGC(s.display, window, 0, nullptr);
    s.window = window;
    s.size = size;
    return true;
}

void XImagePresenter::enlarge(sf::Vector2u pictureSize)
{
    Shared& s = *shared;
    const unsigned factor = std::max(1u, std::min(s.size.x / pictureSize.x, s.size.y / pictureSize.y));
    const unsigned width = std::min(pictureSize.x * factor, s.size.x);
    const unsigned height = std::min(pictureSize.y * factor, s.size.y);
    // Centred on a whole pixel, rounded down, as drawEnlarged places it.
    const unsigned left = (s.size.x - width) / 2;
    const unsigned top = (s.size.y - height) / 2;
    s.row.resize(static_cast<std::size_t>(pictureSize.x) * factor);
    const auto pitch = static_cast<std::size_t>(s.image->bytes_per_line);
    for (unsigned y = 0; y * factor < height; ++y)
    {
        const std::uint8_t* source =
            s.picture.data() + static_cast<std::size_t>(pictureSize.y - 1 - y) * pictureSize.x * 4;
        std::uint32_t* out = s.row.data();
        for (unsigned x = 0; x < pictureSize.x; ++x, source += 4)
        {
            const std::uint32_t pixel = (std::uint32_t{source[0]} << s.shifts[0]) |
                                        (std::uint32_t{source[1]} << s.shifts[1]) |
                                        (std::uint32_t{source[2]} << s.shifts[2]);
            out = std::fill_n(out, factor, pixel);
        }
        for (unsigned repeat = 0; repeat < factor && y * factor + repeat < height; ++repeat)
            std::memcpy(s.image->data + (top + y * factor + repeat) * pitch + std::size_t{left} * 4, s.row.data(),
                        std::size_t{width} * 4);
    }
}

bool XImagePresenter::present(sf::RenderWindow& window, sf::RenderTexture& picture)
{
    Shared& s = *shared;
    picture.display();
    const sf::Vector2u area = window.getSize();
    const unsigned long handle = window.getSystemHandle();
    if ((handle != s.window || area != s.size) && !prepare(handle, area))
        return false;
    if (!picture.setActive(true))
        return false;
    if (s.readPixels == nullptr)
        s.readPixels = glFunction<decltype(&glReadPixels)>("glReadPixels");
    if (s.readPixels == nullptr)
        return false;
    const sf::Vector2u pictureSize = picture.getSize();
    s.picture.resize(static_cast<std::size_t>(pictureSize.x) * pictureSize.y * 4);
    s.readPixels(0, 0, static_cast<GLsizei>(pictureSize.x), static_cast<GLsizei>(pictureSize.y), GL_RGBA,
                 GL_UNSIGNED_BYTE, s.picture.data());
    enlarge(pictureSize);
    // Waiting for the server's answer means it has copied the image before the next frame writes it again.
    return answered(s.display,
                    [&] { XShmPutImage(s.display, handle, s.gc, s.image, 0, 0, 0, 0, area.x, area.y, False); });
}

std::unique_ptr<ImagePresenter> makeImagePresenter()
{
    try
    {
        return std::make_unique<XImagePresenter>();
    }
    catch (const std::runtime_error&)
    {
        return nullptr;
    }
}
