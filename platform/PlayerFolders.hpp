#pragma once

#include <filesystem>

// The folders where a player's own files go, each the game's own folder below where the system keeps such files.
// On Linux, as the XDG base directories name them: the variable when it holds an absolute path, otherwise the
// folder below the home folder, each ending in brindlewick/. On Windows, the known folders: the kept games are the
// machine's own (local), the settings go with the player's account (roaming).
std::filesystem::path stateFolder();  // $XDG_STATE_HOME, ~/.local/state; %LOCALAPPDATA%\Brindlewick
std::filesystem::path configFolder(); // $XDG_CONFIG_HOME, ~/.config; %APPDATA%\Brindlewick
