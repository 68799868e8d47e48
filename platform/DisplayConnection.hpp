#pragma once

#include <memory>

namespace sf
{
class Window;
}

// The game's hold on the display its window opens on, made before anything of SFML's touches it. On X11, SFML
// aborts the process when it cannot reach the server, so this makes sure it can first, and keeps its connection open
// while the window exists: this way no other client's closing can race the window's own connection, and the
// display's questions cost no connection of their own.
class DisplayConnection
{
public:
    // Throws std::runtime_error naming the display when there is none to open a window on.
    DisplayConnection();
    ~DisplayConnection();

    // The refresh rate, in Hz, of the screen that shows the middle of the window (or else of the first screen lit);
    // 0 when the system does not know it (Xvfb, whose modes have no timings, or a driver that reports its default).
    double refreshRate(const sf::Window& window) const;

    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
