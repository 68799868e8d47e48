/*
 * Builds media file paths from one folder path and finds that folder by trying the --data option,
 * BRINDLEWICK_DATA, the working directory and the installed media in turn. A place counts when it
 * has images/ and sounds/ directories. Each failed place is recorded for the messages.
 */
#include "assets/MediaFolder.hpp"

#include "app/Settings.hpp"
#include "platform/installedMedia.hpp"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

MediaFolder::MediaFolder()
    : MediaFolder(RESOURCES_PATH)
{
}

MediaFolder::MediaFolder(std::string folder)
    : path(std::move(folder))
{
    // An empty path becomes "./", so every file path stays relative to the working directory.
    if (path.empty())
        path = "./";
    // Both separators are accepted, so "media" becomes "media/" while "media/" is left alone.
    if (path.back() != '/' && path.back() != fs::path::preferred_separator)
        path += '/';
}

std::string MediaFolder::image(const std::string& name) const
{
    return path + "images/" + name + ".PNG";
}

std::string MediaFolder::sound(const std::string& fileName) const
{
    return path + "sounds/" + fileName;
}

std::string MediaFolder::font() const
{
    return path + "FreePixel.ttf";
}

namespace
{

bool holdsMedia(const fs::path& folder)
{
    std::error_code error;
    // The error_code overloads make a missing or unreadable place count as holding nothing instead
    // of throwing.
    return fs::is_directory(folder / "images", error) && fs::is_directory(folder / "sounds", error);
}

// A named folder is the media folder itself, or the data folder whose resources/ holds them.
bool findIn(const fs::path& named, fs::path& found)
{
    // RESOURCES_PATH under the named folder is tried first, so a data folder that also has images/
    // and sounds/ at its top still yields its inner folder.
    for (const fs::path& candidate : {named / RESOURCES_PATH, named})
        if (holdsMedia(candidate))
        {
            found = candidate;
            return true;
        }
    return false;
}

std::string inQuotes(const fs::path& path)
{
    return "\"" + path.lexically_normal().string() + "\"";
}

// "a", "a and b", "a, b and c".
std::string listOf(const std::vector<std::string>& items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i)
        list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return list;
}

} // namespace

MediaFolder findMediaFolder(const MediaSearch& search, std::string& passedOver)
{
    // Each place as it is tried, for the messages.
    std::vector<std::string> looked;
    const auto inNamed = [&](const std::string& named, const std::string& what, fs::path& found)
    {
        if (named.empty())
            return false;
        if (findIn(named, found))
            return true;
        looked.push_back(what + " " + inQuotes(named));
        return false;
    };
    // Called once the named places are done, so passedOver names only --data and BRINDLEWICK_DATA
    // folders, never the later fallbacks.
    const auto passing = [&]
    {
        passedOver.clear();
        if (!looked.empty())
            passedOver = listOf(looked) + (looked.size() == 1 ? " holds" : " hold") + " none of the game's media";
    };
    fs::path found;
    // BRINDLEWICK_DATA is not looked at when the --data folder holds the media.
    if (inNamed(search.dataOption, "--data", found) || inNamed(search.environment, "BRINDLEWICK_DATA", found))
    {
        passing();
        return MediaFolder(found.string());
    }
    passing();
    // The working directory's folder keeps its relative name, so that messages name a file as the player would.
    if (holdsMedia(RESOURCES_PATH))
        return MediaFolder();
    std::error_code error;
    // The working directory's place is recorded as an absolute path, for the final message only.
    looked.push_back(inQuotes(fs::current_path(error) / RESOURCES_PATH));
    if (!search.executable.empty())
    {
        const fs::path installed = installedMediaFolder(search.executable);
        if (holdsMedia(installed))
            return MediaFolder(installed.string());
        looked.push_back(inQuotes(installed));
    }
    throw MediaNotFound("Cannot find the game's media (a folder with images/ and sounds/); looked in " +
                        listOf(looked));
}

MediaSearch mediaSearchFor(const std::string& dataOption)
{
    MediaSearch search;
    search.dataOption = dataOption;
    // An unset variable leaves environment empty, which inNamed skips, as it does a variable set
    // to nothing.
    if (const char* environment = std::getenv("BRINDLEWICK_DATA"))
        search.environment = environment;
    search.executable = executablePath().string();
    return search;
}
