/*
 * Keeps recent games in one folder, each as a file named for its local start time. begin picks a
 * free name with the partial suffix for a game in progress. keep renames that file to the ended
 * suffix, then deletes the oldest files until at most Kept remain. list and newest read the folder
 * back in start order. The order comes from orderOf, which reads the stamp and the within-second
 * count out of a name and skips any file not shaped like one.
 */
#include "replay/KeptGames.hpp"

#include "platform/localTime.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace
{

const std::string Ended = ".rec";
const std::string Partial = ".rec.partial";
constexpr std::size_t StampLength = 19; // 2026-12-10T14-03-22

// True when `end` is a suffix of `text`; the size check keeps the compare position from wrapping
// below zero.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Where a kept game's name puts it among the others: its start time, then its count within that second. False for
// a file that is not a kept game's.
bool orderOf(const std::string& fileName, std::pair<std::string, int>& order)
{
    std::string name;
    if (endsWith(fileName, Partial))
        name = fileName.substr(0, fileName.size() - Partial.size());
    else if (endsWith(fileName, Ended))
        name = fileName.substr(0, fileName.size() - Ended.size());
    else
        return false;
    if (name.size() < StampLength)
        return false;
    // Each 'd' in the shape must be a digit and every other character must equal the shape's own,
    // so only the exact stamp layout passes.
    const std::string shape = "dddd-dd-ddTdd-dd-dd";
    for (std::size_t i = 0; i < StampLength; ++i)
        if (shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(name[i])) == 0 : name[i] != shape[i])
            return false;
    int count = 1;
    if (name.size() > StampLength)
    {
        const std::string rest = name.substr(StampLength);
        // The suffix must be '-' and one to five digits, which keeps stoi far from overflow; a
        // name with no suffix is the first game of its second and counts as 1.
        if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-' ||
            !std::all_of(rest.begin() + 1, rest.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        count = std::stoi(rest.substr(1));
    }
    // Because the count is a number, a name ending in "-12" sorts after one ending in "-2", where
    // comparing the text would put it first.
    order = {name.substr(0, StampLength), count};
    return true;
}

std::string describe(const std::string& what, const fs::path& path, const std::error_code& error)
{
    return what + " \"" + path.string() + "\": " + error.message();
}

} // namespace

KeptGames::KeptGames(fs::path keptFolder)
    : folder(std::move(keptFolder))
{
}

std::string keptGameName(const std::tm& local)
{
    // Nineteen stamp characters and the terminator fit in the 32-byte buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &local);
    return text;
}

fs::path KeptGames::begin(std::time_t start) const
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw KeptGamesError(describe("Cannot make the folder of kept games", folder, error));
    const std::string name = keptGameName(localTime(start));
    // Count 1 takes the bare stamp and later counts add "-2", "-3" and so on, which orderOf reads
    // back. A stem counts as taken while either its partial file or its ended file exists, so a
    // second game started in the same second gets a new name.
    for (int count = 1;; ++count)
    {
        const std::string stem = count == 1 ? name : name + "-" + std::to_string(count);
        fs::path partial = folder / (stem + Partial);
        if (!fs::exists(partial, error) && !fs::exists(folder / (stem + Ended), error))
            return partial;
    }
}

fs::path KeptGames::keep(const fs::path& partial) const
{
    std::string name = partial.filename().string();
    // Assumes `partial` ends in the partial suffix, as begin makes it. The resize drops the
    // difference between the two suffix lengths, which cuts ".partial" off and leaves ".rec".
    name.resize(name.size() - Partial.size() + Ended.size());
    fs::path ended = partial.parent_path() / name;
    std::error_code error;
    fs::rename(partial, ended, error);
    if (error)
        throw KeptGamesError(describe("Cannot keep the game", ended, error));
    // Pruning runs over the sorted list, oldest first, and removes every file before the last
    // Kept. With Kept at 3 and five files, the first two go. The list holds partial files as well
    // as ended ones.
    std::vector<fs::path> games = list();
    for (std::size_t i = 0; i + Kept < games.size(); ++i)
    {
        fs::remove(games[i], error);
        if (error)
            throw KeptGamesError(describe("Cannot remove the old game", games[i], error));
    }
    return ended;
}

std::vector<fs::path> KeptGames::list() const
{
    std::vector<std::pair<std::pair<std::string, int>, fs::path>> games;
    std::error_code error;
    // An error while opening or advancing ends the walk, so a missing folder gives an empty list
    // rather than a throw.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        std::pair<std::string, int> order;
        if (entry->is_regular_file(error) && orderOf(entry->path().filename().string(), order))
            games.emplace_back(order, entry->path());
    }
    // Pairs sort by stamp, then by count, then by path; the path breaks the tie between a partial
    // file and an ended file of the same stem.
    std::sort(games.begin(), games.end());
    std::vector<fs::path> paths;
    paths.reserve(games.size());
    for (auto& game : games)
        paths.push_back(std::move(game.second));
    return paths;
}

fs::path KeptGames::newest() const
{
    const std::vector<fs::path> games = list();
    // An empty path when the folder holds no kept game.
    return games.empty() ? fs::path() : games.back();
}
