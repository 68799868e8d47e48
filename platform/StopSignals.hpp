#pragma once

// While one exists, the ways the system asks a program to end from outside ask the game to end instead: Ctrl+C and
// SIGTERM on Linux; Ctrl+C, Ctrl+Break and closing the console (or logging off) on Windows. The game sees the request
// at its next frame and ends, so that its files close with whole frames and an end line. One at a time.
class StopSignals
{
public:
    StopSignals();
    // From here on the system ends the process again. On Windows, a console that is being closed waited for this,
    // since the process ends as soon as its handler returns: destroy it once the game's files are closed.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool requested() const;
};
