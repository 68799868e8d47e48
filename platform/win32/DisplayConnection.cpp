#include "platform/DisplayConnection.hpp"

#include <SFML/Window/Window.hpp>

#include <windows.h>

// Windows gives every program of a desktop session its display, and SFML reaches it without a connection of its
// own, so there is nothing to open or check: where there is no desktop (a service), SFML's window fails by itself,
// without ending the process.
struct DisplayConnection::Connection
{
};

DisplayConnection::DisplayConnection()
    : connection(std::make_unique<Connection>())
{
}

DisplayConnection::~DisplayConnection() = default;

double DisplayConnection::refreshRate(const sf::Window& window) const
{
    // The monitor that shows most of the window, or the primary one.
    const HMONITOR monitor = MonitorFromWindow(window.getSystemHandle(), MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || GetMonitorInfoW(monitor, &info) == 0)
        return 0.;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode) == 0)
        return 0.;
    // 0 and 1 stand for the hardware's default rate, which Windows does not name.
    return mode.dmDisplayFrequency > 1 ? static_cast<double>(mode.dmDisplayFrequency) : 0.;
}
