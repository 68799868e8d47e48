/*
 * Finds the running executable's full path, and the resources folder that lies beside it.
 */
#include "platform/installedMedia.hpp"

#include "app/Settings.hpp"

#include <windows.h>

#include <string>

std::filesystem::path executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // GetModuleFileNameW returns the buffer's full size when the path was cut short, so the buffer
    // doubles, from MAX_PATH, until the path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path;
}

std::filesystem::path installedMediaFolder(const std::filesystem::path& executable)
{
    return (executable.parent_path() / RESOURCES_PATH).lexically_normal();
}
