#pragma once

#include <filesystem>

// The game's own executable, as the system names it; empty when it does not say.
std::filesystem::path executablePath();

// Where an installed game's media are, from its executable's path: on Linux, share/games/brindlewick/resources of
// the prefix whose lib/games/brindlewick/ holds the executable; on Windows, resources\ beside the executable, as the
// release unpacks and installs it.
std::filesystem::path installedMediaFolder(const std::filesystem::path& executable);
