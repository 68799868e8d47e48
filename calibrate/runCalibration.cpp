/*
 * Opens a window, runs the calibration screen alone in it, closes the window, then reports on
 * stdout or stderr. The offsets are written to the settings file only when the outcome is Save,
 * and a failed save returns 1.
 */
#include "calibrate/runCalibration.hpp"

#include "app/Game.hpp"
#include "app/Settings.hpp"
#include "app/createWindow.hpp"
#include "calibrate/CalibrationPicture.hpp"
#include "calibrate/CalibrationScreen.hpp"
#include "settings/saveDeviceOffset.hpp"

#include <cmath>
#include <iostream>

int runCalibration(const MediaFolder& media, const PlayerSettings& settings, const WindowMode& mode,
                   const std::string& settingsPath, const DisplayConnection& display)
{
    sf::RenderWindow window;
    createWindow(window, mode, TITLE);
    kit::MultiResourceCache cache;
    // The pacer asks the display for this window's refresh rate; the lambda holds the window by
    // reference, and the window lives until the function returns.
    CalibrationScreen screen(media, settings.sound, mode,
                             FramePacer(settings.display.maxFps, [&] { return display.refreshRate(window); }),
                             sf::milliseconds(settings.display.visualOffsetMs));
    runScreens({&screen}, window, cache);
    window.close();

    // Built before the outcome is known, since both the saved and the failed messages need it.
    const std::string measured = "an audio offset of " + offsetText(screen.getOffset()) + " for \"" +
                                 screen.getDevice() + "\" (from " + std::to_string(screen.getCounted()) +
                                 " presses) and a visual offset of " + offsetText(screen.getVisualOffset());
    if (screen.getOutcome() != Calibration::Outcome::Save)
    {
        std::cout << "brindlewick: left the calibration; nothing was saved" << std::endl;
        return 0;
    }
    // Rounded to the nearest millisecond, halves away from zero: 12 500 µs gives 12.5 and then 13,
    // and -12 500 µs gives -13. The visual offset instead goes through asMilliseconds.
    const auto ms = static_cast<int>(std::lround(static_cast<double>(screen.getOffset().asMicroseconds()) / 1000.0));
    try
    {
        saveCalibration(settingsPath, screen.getDevice(), ms, screen.getVisualOffset().asMilliseconds());
    }
    catch (const SettingsSaveError& error)
    {
        // The measured values are still printed, so the player can enter them by hand.
        std::cerr << "brindlewick: measured " << measured << ", but cannot save them in \"" << settingsPath
                  << "\": " << error.what() << std::endl;
        return 1;
    }
    std::cout << "brindlewick: saved " << measured << " in \"" << settingsPath << "\"" << std::endl;
    return 0;
}
