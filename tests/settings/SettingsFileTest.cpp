/*
 * Tests readSettings on files written into a temporary folder: the shipped example must give every
 * default, a full file must set every key, and each bad setting must give one problem line that
 * names its line and leaves only that setting at its default. The fixture's read writes the text
 * to one settings.toml, clears the problems and parses it as a file that must exist. lines cuts
 * each problem down to the file name onward, so the expectations do not depend on where the
 * temporary folder is. A file that does not parse, or a named file that is missing, gives exactly
 * one problem.
 */
#include "settings/SettingsFile.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// Every read in a test writes the same settings.toml, so each read replaces what the one before
// wrote.
class SettingsFile : public ::testing::Test
{
protected:
    PlayerSettings read(const std::string& text)
    {
        const std::string path = (folder / "settings.toml").string();
        // The temporary stream is flushed and closed at the end of this statement, before
        // readSettings opens the file.
        std::ofstream(path) << text;
        // Cleared so that problems holds only what this read reports; the missing-file test, which
        // calls readSettings directly, clears it itself.
        problems.clear();
        // true marks a file that must be there; the last test shows that with false a missing file
        // reports nothing.
        return readSettings(path, true, problems);
    }

    // The problems, each without the file's path.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> shortened;
        // Each problem is expected to contain the file name; cutting at its position drops the
        // folder path in front of it.
        for (const std::string& problem : problems)
            shortened.push_back(problem.substr(problem.find("settings.toml")));
        return shortened;
    }

    // temp is declared before folder, and members are built in declaration order, so the reference
    // binds to a path that already exists.
    TempFolder temp;
    const fs::path& folder = temp.get();
    std::vector<std::string> problems;
};

} // namespace

TEST_F(SettingsFile, theShippedExampleIsEveryDefaultAndAFileSetsEveryKey)
{
    // The macro is a string literal, so it joins the relative path at compile time to point into
    // the source tree.
    std::ifstream example(BRINDLEWICK_SOURCE_DIR "/dist/settings.example.toml");
    const PlayerSettings shipped = read(std::string(std::istreambuf_iterator<char>(example), {}));
    // gtest evaluates the streamed message only when the check fails, so front() is called only
    // when there is a problem to show.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const PlayerSettings defaults;
    EXPECT_EQ(shipped.display.scale, defaults.display.scale);
    EXPECT_EQ(shipped.display.maxFps, defaults.display.maxFps);
    EXPECT_EQ(shipped.display.beatIndicator, BeatIndicatorMode::Auto);
    EXPECT_EQ(shipped.display.visualOffsetMs, 0);
    EXPECT_EQ(shipped.sound.master, defaults.sound.master);
    EXPECT_EQ(shipped.audio.offsetMs, defaults.audio.offsetMs);
    EXPECT_TRUE(shipped.audio.deviceOffsets.empty());
    EXPECT_EQ(shipped.controls, defaults.controls);

    // Every section and every kind of value appears once, so a key that was not read would show up
    // as a default below.
    const PlayerSettings set = read(R"(
[display]
scale = 2
fullscreen = true
max_fps = 30
beat_indicator = "on"
visual_offset_ms = -50
[sound]
master = 50
music = 25.5
effects = 0
muted = true
[audio]
offset_ms = -40
device_offsets = { "Wave File Writer" = 120, "OpenAL Soft on Built-in Audio" = 35 }
[controls]
love = ["Space"]
close = []
love_mode = "toggle"
[gamepad]
love = [1]
)");
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(set.display.scale, 2);
    EXPECT_TRUE(set.display.fullscreen);
    EXPECT_EQ(set.display.maxFps, 30);
    EXPECT_EQ(set.display.beatIndicator, BeatIndicatorMode::On);
    EXPECT_EQ(set.display.visualOffsetMs, -50);
    EXPECT_EQ(set.controls.loveMode, LoveMode::Toggle);
    EXPECT_EQ(set.sound.master, 50.f);
    EXPECT_EQ(set.sound.music, 25.5f);
    EXPECT_EQ(set.sound.effects, 0.f);
    EXPECT_TRUE(set.sound.muted);
    // A listed device gets its own offset, while a device that is not listed falls back to
    // audio.offset_ms, -40 here.
    EXPECT_EQ(set.audio.offsetFor("Wave File Writer"), sf::milliseconds(120));
    EXPECT_EQ(set.audio.offsetFor("another device"), sf::milliseconds(-40));
    EXPECT_EQ(set.controls.love, std::vector<sf::Keyboard::Key>{sf::Keyboard::Space});
    EXPECT_TRUE(set.controls.close.empty());
    EXPECT_EQ(set.controls.padLove, std::vector<unsigned>{1});
    EXPECT_EQ(set.controls.up, defaults.controls.up) << "an action not named keeps its keys";
}

TEST_F(SettingsFile, eachMistakeIsOneLineNamingItsLineAndOnlyThatSettingKeepsItsDefault)
{
    const PlayerSettings settings = read(R"([display]
scale = 0
fullscreen = "yes"
beat_indicator = "sometimes"
visual_offset_ms = 300
[sound]
master = 50
volume = 3
[controls]
love = ["Spacebar"]
up = ["A"]
close = ["M"]
down = ["Space", "Down"]
[gamepad]
close = [0]
[audio]
offset_ms = 900
device_offsets = { "a" = 10, "b" = "x" }
[extra]
)");
    // In the order of their lines.
    const std::vector<std::string> expected{
        "settings.toml:2: display.scale must be a whole number from 1 to 16, not 0; it stays 3",
        "settings.toml:3: display.fullscreen must be true or false, not 'yes'; it stays false",
        std::string(R"(settings.toml:4: display.beat_indicator must be "auto", "on" or "off", not 'sometimes'; )") +
            R"(it stays "auto")",
        "settings.toml:5: display.visual_offset_ms must be a whole number from -50 to 250, not 300; it stays 0",
        "settings.toml:8: unknown setting \"sound.volume\"; it is left out",
        std::string(
            "settings.toml:10: controls.love names 'Spacebar', which is no key name (they are SFML's: Up, W, ") +
            "LShift, Space, Num1, ...); it keeps its default keys",
        "settings.toml:11: controls.up takes A, which controls.left has too; it keeps its default",
        std::string("settings.toml:12: controls.close takes M, which switches the sound on and off in every game; ") +
            "it keeps its default keys",
        "settings.toml:15: gamepad.close takes button 0, which gamepad.love has too; it keeps its default",
        "settings.toml:17: audio.offset_ms must be a whole number from -300 to 500, not 900; it stays 0",
        "settings.toml:18: audio.device_offsets.\"b\" must be a whole number from -300 to 500, not 'x'; it stays 0",
        "settings.toml:19: unknown setting \"extra\"; it is left out",
    };
    // The whole list is compared, so an extra problem, a missing one or one out of line order
    // fails the test.
    EXPECT_EQ(lines(), expected);
    const PlayerSettings defaults;
    EXPECT_EQ(settings.sound.master, 50.f) << "the rest of the file is used";
    EXPECT_EQ(settings.display.scale, 3);
    EXPECT_EQ(settings.controls.love, defaults.controls.love);
    EXPECT_EQ(settings.controls.up, defaults.controls.up);
    EXPECT_EQ(settings.controls.close, defaults.controls.close);
    // down is a valid binding, so it keeps both keys as written.
    EXPECT_EQ(settings.controls.down, (std::vector<sf::Keyboard::Key>{sf::Keyboard::Space, sf::Keyboard::Down}));
    EXPECT_EQ(settings.controls.padClose, defaults.controls.padClose);
    // Only the bad entry "b" is dropped; "a" in the same inline table is kept.
    EXPECT_EQ(settings.audio.deviceOffsets, (std::map<std::string, int>{{"a", 10}}));
    EXPECT_EQ(settings.display.beatIndicator, BeatIndicatorMode::Auto);
    EXPECT_EQ(settings.display.visualOffsetMs, 0);

    read("[controls]\nlove_mode = true\n");
    EXPECT_EQ(lines(), std::vector<std::string>{"settings.toml:2: controls.love_mode must be \"hold\" or \"toggle\", "
                                                "not true; it stays \"hold\""});
}

TEST_F(SettingsFile, aFileThatDoesNotParseOrIsNotThereSaysWhy)
{
    const PlayerSettings broken = read("[sound]\nmaster = 50\n[display\nscale = 2\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(lines().front().find("settings.toml:3: "), std::string::npos) << problems.front();
    EXPECT_NE(problems.front().find("every setting keeps its default"), std::string::npos) << problems.front();
    // 100 is the default master, which shows that nothing from the broken file was applied.
    EXPECT_EQ(broken.sound.master, 100.f);

    // The player's own file may be missing; one they named may not.
    const std::string missing = (folder / "none.toml").string();
    // read() is not used here because it would write the file; problems is cleared by hand
    // instead.
    problems.clear();
    readSettings(missing, false, problems);
    EXPECT_TRUE(problems.empty());
    // As a file that must be there, the missing one is reported with the system's reason.
    readSettings(missing, true, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("none.toml: cannot read the settings: No such file or directory"),
              std::string::npos)
        << problems.front();
}
