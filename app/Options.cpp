/*
 * Turns the command line into an Options value. CLI11 splits the arguments and checks each
 * option's own value, and the code here then checks how the options go together, picks the mode
 * and throws UsageError with a one-line message for anything wrong. The game options and
 * --calibrate exclude each other, and --version or --help, being set last, override every other
 * mode. versionLine and usageText give the text printed for those two modes.
 */
#include "app/Options.hpp"

#include "app/Settings.hpp"
#include "settings/PlayerSettings.hpp"

#include <CLI/CLI.hpp>

#include <sstream>

#ifndef BRINDLEWICK_VERSION
#error "BRINDLEWICK_VERSION is set by the build from the project's version"
#endif

namespace
{

// Ends the messages of CLI11's own parse errors and of an unknown argument; the messages about
// options that do not go together stand without it.
const char* const HelpHint = "; run brindlewick --help for the options";

} // namespace

Options parseOptions(const std::vector<std::string>& arguments)
{
    // Starts from the defaults of Options, so the mode keeps its default when none of the game
    // options or --calibrate is given.
    Options options;
    // The record and replay files stay apart until the mode is chosen and are then copied to
    // options.file; render's file goes straight into options.renderInput.
    std::string record;
    std::string replay;
    bool check = false;
    bool version = false;
    bool help = false;

    // The help is our own text (usageText), and what CLI11 does not know is reported as the game always has.
    CLI::App app("", "brindlewick");
    // With no name given, CLI11's built-in help flag is removed, so --help and -h can be declared
    // below as a plain flag that only sets help.
    app.set_help_flag();
    // Arguments CLI11 does not recognise are left in remaining() instead of failing the parse, and
    // are reported after it with the game's own message.
    app.allow_extras();
    // CLI11 reads "/name" as an option on Windows; the game's options are the same everywhere, and a path may begin
    // with a slash there too.
    app.allow_windows_style_options(false);
    // A game's file may be left out, to be named in the message; the others take the next argument as their value.
    const auto gameFile = [&app](const std::string& name, std::string& value)
    {
        // expected(0, 1) lets the option stand with no value, which leaves it counted but empty
        // for the FILE check below; Throw makes a second use of the same option a parse error.
        return app.add_option(name, value)
            ->type_name("FILE")
            ->expected(0, 1)
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    };
    CLI::Option* const recordOption = gameFile("--record", record);
    CLI::Option* const replayOption = gameFile("--replay", replay);
    CLI::Option* const renderOption = gameFile("--render", options.renderInput);
    // Unlike the game files, --output must be followed by a value, but an explicitly empty one is
    // still caught by the FILE check below.
    CLI::Option* const outputOption = app.add_option("--output", options.renderOutput)
                                          ->type_name("FILE")
                                          ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    app.add_option("--data", options.dataFolder)->type_name("DIR")->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    app.add_option("--settings", options.settingsFile)
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // A scale outside 1 to MaxScale fails the parse, and so comes back as a UsageError with the
    // help hint.
    app.add_option("--scale", options.scale)
        ->type_name("N")
        ->check(CLI::Range(1, MaxScale))
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // Neither flag has a variable; only how often each was given is read below.
    CLI::Option* const fullscreenOption = app.add_flag("--fullscreen");
    CLI::Option* const windowedOption = app.add_flag("--windowed");
    app.add_flag("--mute", options.mute);
    bool calibrate = false;
    app.add_flag("--calibrate", calibrate);
    app.add_flag("--check", check);
    app.add_flag("--force", options.forceOutput);
    app.add_flag("--version", version);
    app.add_flag("--help,-h", help);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::ParseError& error)
    {
        // Any parse failure, from a bad value to a repeated option, becomes a UsageError carrying
        // CLI11's message plus the hint.
        throw UsageError(error.what() + std::string(HelpHint));
    }
    const std::vector<std::string> unknown = app.remaining();
    // Only the first of the unrecognised arguments is named, however many there are.
    if (!unknown.empty())
        throw UsageError("unknown argument \"" + unknown.front() + "\"" + HelpHint);

    // Each count is 0 or 1 because of the Throw policy, so this is the number of different game
    // options given; --record a --replay b makes 2.
    const std::size_t games = recordOption->count() + replayOption->count() + renderOption->count();
    if (games > 1)
        throw UsageError("--record, --replay and --render take one file, and only one of them can be given");
    if (calibrate && games > 0)
        throw UsageError("--calibrate goes with none of --record, --replay and --render");
    if (fullscreenOption->count() > 0 && windowedOption->count() > 0)
        throw UsageError("--fullscreen and --windowed ask for opposite things; give one of them");
    // Left untouched when neither flag is given, so the default of Options stands; main overrides
    // the settings' fullscreen only when the value is 0 or more.
    if (fullscreenOption->count() > 0 || windowedOption->count() > 0)
        options.fullscreen = fullscreenOption->count() > 0 ? 1 : 0;
    // An option given with no FILE counts once but reads back empty, so a bare --record gives
    // "--record needs a FILE".
    for (const CLI::Option* named : {recordOption, replayOption, renderOption, outputOption})
        if (named->count() > 0 && named->as<std::string>().empty())
            throw UsageError(named->get_name() + " needs a FILE");
    // By here at most one game option is present and calibrate cannot be set alongside one, so no
    // two branches could both apply.
    if (recordOption->count() > 0)
    {
        options.mode = Options::Mode::Record;
        options.file = record;
    }
    else if (replayOption->count() > 0)
    {
        options.mode = Options::Mode::Replay;
        options.file = replay;
    }
    else if (renderOption->count() > 0)
        options.mode = Options::Mode::Render;
    else if (calibrate)
        options.mode = Options::Mode::Calibrate;
    // This needs the chosen mode: --check with --record fails here, even though each is valid
    // alone.
    if (check && options.mode != Options::Mode::Replay)
        throw UsageError("--check goes with --replay FILE");
    options.check = check;
    // For example, --render game with no --output fails here, because renderOutput is still empty
    // from the defaults.
    if (options.mode == Options::Mode::Render && options.renderOutput.empty())
        throw UsageError("--render needs --output FILE.mp4");
    // forceOutput is the --force flag's variable, so a bare --force outside Render is refused
    // along with --output.
    if (options.mode != Options::Mode::Render && (outputOption->count() > 0 || options.forceOutput))
        throw UsageError("--output and --force go with --render");
    // What only informs wins over everything else, as it always has.
    if (version)
        options.mode = Options::Mode::Version;
    // Assigned after Version, so when both --version and --help are given the help is printed.
    if (help)
        options.mode = Options::Mode::Help;
    return options;
}

std::string versionLine()
{
    // The build defines BRINDLEWICK_VERSION; the #error above stops compilation without it.
    return std::string("brindlewick ") + BRINDLEWICK_VERSION;
}

std::string usageText()
{
    // A stream is used instead of one literal because RESOURCES_PATH is inserted into the Media
    // paragraph.
    std::ostringstream text;
    text << "Usage: brindlewick [--record FILE | --replay FILE [--check] | --calibrate | --version | --help]\n"
            "                   [--settings FILE] [--scale N] [--fullscreen | --windowed] [--mute] [--data DIR]\n"
            "       brindlewick --render FILE --output CLIP.mp4 [--force] [--data DIR]\n"
            "\n"
            "A game that lasts as long as its music. Every move waits for the next half-second beat.\n"
            "\n"
            "Keys (the settings file can move them):\n"
            "  arrows or W A S D   dash up, left, down or right\n"
            "  Shift               open the love circle (release to close it)\n"
            "  Escape (held)       leave the game\n"
            "  F11 or Alt+Enter    switch between the window and fullscreen\n"
            "  M                   sound off and on again\n"
            "\n"
            "Gamepad:\n"
            "  D-pad or left stick dash that way (push past half-way; centre it to dash again)\n"
            "  A, LB or RB         open the love circle (release to close it)\n"
            "  Back (held)         leave the game\n"
            "\n"
            "Options:\n"
            "  --record FILE       play, and write the game to FILE as it goes\n"
            "  --replay FILE       watch a recording (or an input script) again, checking it frame by frame;\n"
            "                      exit status 1 when a frame's state differs from the recorded one\n"
            "  --check             with --replay: no window pacing and no sound, as fast as it goes\n"
            "  --calibrate         measure your audio offset: press a key on every beat you hear, Enter saves it\n"
            "  --version           print the version and exit\n"
            "  --help              print this help and exit\n"
            "  --render FILE       render a recording or an input script to a video with its sound\n"
            "  --output CLIP.mp4   where --render writes the video\n"
            "  --force             let --render replace an existing CLIP.mp4\n"
            "  --data DIR          read the media from DIR (the folder itself, or its resources/)\n"
            "  --settings FILE     read the settings from FILE instead of your own\n"
            "  --scale N           a window of N times 300x200 (N from 1 to what fits the desktop)\n"
            "  --fullscreen        the whole screen, the picture at the largest whole factor, on black\n"
            "  --windowed          a window, whatever the settings say\n"
            "  --mute              no sound this time\n"
            "\n"
            "Settings: $XDG_CONFIG_HOME/brindlewick/settings.toml (~/.config/brindlewick/settings.toml):\n"
            "  [display]  scale = 3, fullscreen = false, max_fps = 0 (0 paces when vertical sync does not,\n"
            "             N at most N frames a second, -1 unpaced)\n"
            "  [sound]    master = 100, music = 100, effects = 100 (percent), muted = false\n"
            "  [audio]    offset_ms = 0 (-300 to 500, how much later you hear the music than it plays);\n"
            "             [audio.device_offsets] \"DEVICE\" = MS, written by --calibrate, before offset_ms\n"
            "  [controls] up, down, left, right, love, close = lists of key names, such as [\"Up\", \"W\"]\n"
            "  [gamepad]  love = [0, 4, 5], close = [6] (button numbers)\n"
            "  The options above win over the file for one run. An example with every default is\n"
            "  /usr/share/doc/brindlewick/settings.example.toml.\n"
            "\n"
            "Kept games: every game played is kept, the 10 newest, in $XDG_STATE_HOME/brindlewick/games/\n"
            "(~/.local/state/brindlewick/games/ when XDG_STATE_HOME is not set). \"last\" in place of FILE\n"
            "names the newest: brindlewick --replay last. Files you name are read and written where you are.\n"
            "\n"
            "Media: the game looks for them in --data DIR, then in BRINDLEWICK_DATA, then in "
         << RESOURCES_PATH
         << " in the\n"
            "working directory, then in share/games/brindlewick/ of the prefix it is installed in.\n"
            "\n"
            "Sound: OpenAL Soft picks the audio output. ALSOFT_DRIVERS names the drivers to try\n"
            "(ALSOFT_DRIVERS=null plays silently). When no device opens and ALSOFT_DRIVERS is not\n"
            "set, the game says so and plays silently.\n";
    return text.str();
}
