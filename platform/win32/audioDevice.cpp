#include "platform/audioDevice.hpp"

#include "platform/installedMedia.hpp"

#include <AL/alc.h>

#include <windows.h>

#include <cstdlib>
#include <string>

namespace
{

// The probe is the game's own executable, started again with this variable set: Windows has no fork.
const wchar_t* const ProbeVariable = L"BRINDLEWICK_AUDIO_PROBE";
// Long enough for any driver to open or give up; a probe that hangs is taken for a device that opens, so that the
// game tries it and says plainly what goes wrong.
constexpr DWORD ProbeTimeoutMs = 10000;

// Started as the probe, the process asks OpenAL Soft for a device and ends, before the game's main: nothing of the
// game runs in it. Its status is the answer.
const bool isProbe = []
{
    if (GetEnvironmentVariableW(ProbeVariable, nullptr, 0) == 0)
        return false;
    ALCdevice* device = alcOpenDevice(nullptr);
    const bool opened = device != nullptr;
    if (opened)
        alcCloseDevice(device);
    ExitProcess(opened ? 0 : 1);
}();

} // namespace

bool audioDeviceOpens()
{
    const std::wstring executable = executablePath().wstring();
    if (executable.empty())
        return true; // cannot probe: let the game try
    std::wstring commandLine = L"\"" + executable + L"\"";

    SetEnvironmentVariableW(ProbeVariable, L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles, none inherited: whatever the drivers print while they fail goes nowhere.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableW(ProbeVariable, nullptr);
    if (started == 0)
        return true;
    DWORD status = 0;
    if (WaitForSingleObject(child.hProcess, ProbeTimeoutMs) != WAIT_OBJECT_0)
    {
        TerminateProcess(child.hProcess, 1);
        status = 0;
    }
    else if (GetExitCodeProcess(child.hProcess, &status) == 0)
        status = 0;
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status == 0;
}

void chooseAudioDrivers(const char* drivers)
{
    _putenv_s("ALSOFT_DRIVERS", drivers);
}
