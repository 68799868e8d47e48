#pragma once

#include <string>

// The player's view of what the game writes on standard output and standard error. On Windows the game is a
// windowed program, so that no console opens when it starts from the Start menu; started from a console, it writes
// to that console, and what it writes goes where it was sent when it was sent somewhere (a file, a pipe).
class Console
{
public:
    Console();

    // Writes "brindlewick: LINE" on standard error; where there is no console to show it (a game started from the
    // Start menu on Windows), it shows the line in a message box as well, since a failure to start would otherwise go
    // unseen.
    void startFailed(const std::string& line) const;

    // Whether what the game writes can be seen: false for a game started from the Start menu on Windows.
    bool isSeen() const { return seen; }

private:
    bool seen = true;
};
