// The game's StopSignals in a console program, for Wine: Wine passes the terminal's SIGINT on to a console program as
// its console's Ctrl+C, which a windowed program such as the game gets only from a console of Windows' own. Watched,
// Ctrl+C is a request and the program goes on; unwatched, the system ends the program.
#include "platform/StopSignals.hpp"

#include <windows.h>

#include <cstdio>

namespace
{

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main()
{
    {
        const StopSignals signals;
        say("watching");
        for (int i = 0; i < 200 && !signals.requested(); ++i)
            Sleep(50);
        say(signals.requested() ? "asked to stop" : "never asked");
    }
    say("not watching");
    Sleep(10000);
    say("still running");
    return 0;
}
