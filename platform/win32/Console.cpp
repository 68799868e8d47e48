#include "platform/Console.hpp"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace
{

bool handed(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A windowed program gets no console of its own. Started from one (a command prompt), it joins that console, as a
// console program would be in it: so it hears the console's Ctrl+C and its closing (platform/win32/StopSignals.cpp),
// and its standard streams that were not handed to it (redirected to a file or a pipe) write there.
bool attachStreams()
{
    const bool output = handed(STD_OUTPUT_HANDLE);
    const bool error = handed(STD_ERROR_HANDLE);
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0)
        return output || error;
    FILE* ignored = nullptr;
    if (!output)
        ignored = std::freopen("CONOUT$", "w", stdout);
    if (!error)
        ignored = std::freopen("CONOUT$", "w", stderr);
    static_cast<void>(ignored);
    // The C++ streams write through the C ones, which now lead somewhere.
    std::cout.clear();
    std::cerr.clear();
    return true;
}

std::wstring wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(), length);
    return converted;
}

} // namespace

Console::Console()
    : seen(attachStreams())
{
}

void Console::startFailed(const std::string& line) const
{
    std::cerr << "brindlewick: " << line << std::endl;
    if (!seen)
        MessageBoxW(nullptr, wide(line).c_str(), L"Brindlewick", MB_OK | MB_ICONERROR);
}
