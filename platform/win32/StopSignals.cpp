#include "platform/StopSignals.hpp"

#include <windows.h>

#include <atomic>

namespace
{

std::atomic<bool> stopAsked{false};
std::atomic<bool> watching{false};
// Set while no game is being watched: its files are closed.
HANDLE released = nullptr;

// Runs on a thread of its own, which the system starts for the console's event.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (!watching)
        return FALSE; // the system's own handling: the process ends
    stopAsked = true;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // Closing the console, logging off, shutting down: the system ends the process as soon as this returns (or after
    // its own few seconds), so this returns once the game has closed its files.
    WaitForSingleObject(released, INFINITE);
    return TRUE;
}

} // namespace

StopSignals::StopSignals()
{
    stopAsked = false;
    // The handler stays for good: taking it away while the system runs it for a closing console could block on the
    // system's own lock.
    if (released == nullptr)
    {
        released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    }
    ResetEvent(released);
    watching = true;
}

StopSignals::~StopSignals()
{
    watching = false;
    SetEvent(released);
}

bool StopSignals::requested() const
{
    return stopAsked;
}
