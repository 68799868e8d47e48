#include "platform/PlayerFolders.hpp"

#include <windows.h>

#include <shlobj.h>

namespace
{

// A known folder by its id, or an empty path when the account has none (which Windows does not let happen for
// these two, short of a broken profile).
std::filesystem::path knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

} // namespace

std::filesystem::path stateFolder()
{
    return knownFolder(FOLDERID_LocalAppData) / "Brindlewick";
}

std::filesystem::path configFolder()
{
    return knownFolder(FOLDERID_RoamingAppData) / "Brindlewick";
}
