#include "platform/audioDevice.hpp"

#include <AL/alc.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

bool audioDeviceOpens()
{
    // The child takes whatever the drivers print while they fail.
    const pid_t child = fork();
    if (child < 0)
        return true; // cannot probe: let the game try, and say so plainly if it fails
    if (child == 0)
    {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        ALCdevice* device = alcOpenDevice(nullptr);
        _exit(device != nullptr ? 0 : 1);
    }
    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void chooseAudioDrivers(const char* drivers)
{
    setenv("ALSOFT_DRIVERS", drivers, 1);
}
