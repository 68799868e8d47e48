/*
 * Finds the running executable through the /proc/self/exe link, and the resources folder installed
 * in the same prefix as that executable.
 */
#include "platform/installedMedia.hpp"

#include "app/Settings.hpp"

std::filesystem::path executablePath()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path when the link cannot be read.
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path installedMediaFolder(const std::filesystem::path& executable)
{
    // lib/games/brindlewick/brindlewick and share/games/brindlewick/resources lie in the same prefix.
    return (executable.parent_path() / "../../../share/games/brindlewick" / RESOURCES_PATH).lexically_normal();
}
