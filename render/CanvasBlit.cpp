#include "render/CanvasBlit.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace
{

// Framebuffer objects came with OpenGL 3.0; SFML's own header stops at 1.1, so their entry points are looked up.
using GenFramebuffers = void(GLAPIENTRY*)(GLsizei, GLuint*);
using BindFramebuffer = void(GLAPIENTRY*)(GLenum, GLuint);
using FramebufferTexture2D = void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatus = GLenum(GLAPIENTRY*)(GLenum);
using BlitFramebuffer = void(GLAPIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                          GLenum);

} // namespace

struct CanvasBlit::Functions
{
    GenFramebuffers gen = nullptr;
    BindFramebuffer bind = nullptr;
    FramebufferTexture2D attach = nullptr;
    CheckFramebufferStatus status = nullptr;
    BlitFramebuffer blit = nullptr;

    bool complete() const { return gen && bind && attach && status && blit; }
};

namespace
{

template <typename Function>
Function lookUp(const char* name)
{
    return reinterpret_cast<Function>(sf::Context::getFunction(name));
}

} // namespace

CanvasBlit::CanvasBlit() : gl(std::make_unique<Functions>()) {}

// The framebuffer is left to its context, which frees it as it goes: by now the window may be gone.
CanvasBlit::~CanvasBlit() = default;

bool CanvasBlit::prepare(unsigned texture)
{
    const sf::Uint64 active = sf::Context::getActiveContextId();
    if (active != context)
    {
        // The old framebuffer went with its context.
        context = active;
        framebuffer = 0;
        attached = 0;
        gl->gen = lookUp<GenFramebuffers>("glGenFramebuffers");
        gl->bind = lookUp<BindFramebuffer>("glBindFramebuffer");
        gl->attach = lookUp<FramebufferTexture2D>("glFramebufferTexture2D");
        gl->status = lookUp<CheckFramebufferStatus>("glCheckFramebufferStatus");
        gl->blit = lookUp<BlitFramebuffer>("glBlitFramebuffer");
        usable = gl->complete();
        if (usable)
            gl->gen(1, &framebuffer);
    }
    if (!usable)
        return false;
    gl->bind(GL_READ_FRAMEBUFFER, framebuffer);
    if (attached != texture)
    {
        gl->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        attached = texture;
        usable = gl->status(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!usable)
            gl->bind(GL_READ_FRAMEBUFFER, 0);
    }
    return usable;
}

bool CanvasBlit::copy(sf::RenderWindow& window, const sf::RenderTexture& picture, sf::Vector2u corner,
                      unsigned factor)
{
    // Activating the window also unbinds any render texture's framebuffer, so drawing goes to the window's own.
    if (!window.setActive(true) || !prepare(picture.getTexture().getNativeHandle()))
        return false;
    const sf::Vector2u size = picture.getSize();
    const sf::Vector2u area = window.getSize();
    // Both framebuffers count rows from the bottom, and the render texture keeps the picture's top row last.
    const auto left = static_cast<GLint>(corner.x);
    const auto bottom = static_cast<GLint>(area.y) - static_cast<GLint>(corner.y + size.y * factor);
    gl->bind(GL_DRAW_FRAMEBUFFER, 0);
    gl->blit(0, 0, static_cast<GLint>(size.x), static_cast<GLint>(size.y), left, bottom,
            left + static_cast<GLint>(size.x * factor), bottom + static_cast<GLint>(size.y * factor),
            GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl->bind(GL_READ_FRAMEBUFFER, 0);
    return true;
}
