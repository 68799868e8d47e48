/*
 * Draws the calibration screen on the canvas from a Calibration's state. The constructor builds
 * the fixed parts: the ruler, its labels, the texts' font and the device line. Each update reads
 * the step, the estimate and the offsets, rebuilds the texts and the press marks, and records
 * which step is showing. Draw then shows the beat indicator on the picture step, or the ruler,
 * marks and labels on the sound step, with the text lines on both. Update must run before draw for
 * the screen to match the calibration.
 */
#include "calibrate/CalibrationPicture.hpp"

#include "app/Settings.hpp"
#include "render/addBox.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

namespace
{

constexpr unsigned TextSize = 16; // the pixel font's own size: every glyph pixel one canvas pixel
constexpr float RulerY = 100.f;
constexpr float PixelsPerMs = 0.4f; // the ruler's 600 ms over 240 pixels
constexpr int RulerMs = 300;
const sf::Color Light(248, 244, 236);
const sf::Color Dim(120, 116, 128);
const sf::Color Estimate(255, 100, 100);
constexpr float IndicatorScale = 3.f;
constexpr float IndicatorTop = 56.f;

} // namespace

std::string offsetText(sf::Time offset)
{
    // Rounds to the nearest millisecond, so 12,500 µs shows as 13 ms. Only positives get a sign;
    // zero shows as "0 ms" and negatives carry their own minus.
    const auto ms = static_cast<long>(std::lround(static_cast<double>(offset.asMicroseconds()) / 1000.0));
    return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms";
}

float CalibrationPicture::rulerX(sf::Time offset)
{
    // Offsets past the ruler's 300 ms are held at its ends, and the result is floored to a whole
    // pixel. For example, 150 ms lands 60 pixels right of the middle, and 500 ms is clamped to 300
    // ms, 120 pixels right.
    const float ms =
        std::max(-static_cast<float>(RulerMs),
                 std::min(static_cast<float>(RulerMs), static_cast<float>(offset.asMicroseconds()) / 1000.f));
    return std::floor(static_cast<float>(CANVAS_WIDTH) / 2.f + ms * PixelsPerMs);
}

CalibrationPicture::CalibrationPicture(const sf::Font& pixelFont, const std::string& deviceName)
    : font(&pixelFont)
    , ruler(sf::Triangles)
    , marks(sf::Triangles)
{
    // All eight texts share font, size and light colour; the device line and labels are dimmed
    // after this.
    for (sf::Text* text : {&title, &instructions, &progress, &device, &keys, &labels[0], &labels[1], &labels[2]})
    {
        text->setFont(*font);
        text->setCharacterSize(TextSize);
        text->setFillColor(Light);
    }
    setLine(title, "Calibrate the beat", 8.f);
    setLine(instructions, "Press a key on every beat you hear", 28.f);
    // A device's name can be long; the screen shows what fits.
    setLine(device, deviceName.size() > 44 ? deviceName.substr(0, 43) + "..." : deviceName, 150.f);
    device.setFillColor(Dim);
    indicator.setScale(IndicatorScale, IndicatorScale);
    // Centres the indicator across the canvas at three times its width, floored to a whole pixel.
    indicator.setPosition(std::floor((static_cast<float>(CANVAS_WIDTH) - BeatIndicator::Width * IndicatorScale) / 2.f),
                          IndicatorTop);

    // The ruler: a line, a tick each 100 ms, the middle's taller, and its ends and middle named.
    const float left = rulerX(sf::milliseconds(-RulerMs));
    // The extra pixel makes the line cover both end ticks, since rulerX gives each tick's left
    // pixel.
    addBox(ruler, {left, RulerY, rulerX(sf::milliseconds(RulerMs)) - left + 1.f, 1.f}, Dim);
    for (int ms = -RulerMs; ms <= RulerMs; ms += 100)
    {
        const float height = ms == 0 ? 9.f : 5.f;
        // Each tick is centred on the line: a 9-pixel tick starts 4 pixels above it.
        addBox(ruler, {rulerX(sf::milliseconds(ms)), RulerY - std::floor(height / 2.f), 1.f, height}, Dim);
    }
    const int named[] = {-RulerMs, 0, RulerMs};
    for (int i = 0; i < 3; ++i)
    {
        labels[i].setString(named[i] == 0 ? "0" : (named[i] > 0 ? "+" : "") + std::to_string(named[i]));
        labels[i].setFillColor(Dim);
        const float width = labels[i].getLocalBounds().width;
        labels[i].setPosition(std::floor(rulerX(sf::milliseconds(named[i])) - width / 2.f), RulerY + 6.f);
    }
}

void CalibrationPicture::setLine(sf::Text& text, const std::string& line, float y)
{
    text.setString(line);
    // Centred on whole pixels, so the font stays crisp.
    const float width = text.getLocalBounds().width;
    text.setPosition(std::floor((static_cast<float>(CANVAS_WIDTH) - width) / 2.f), y);
}

void CalibrationPicture::update(const Calibration& calibration)
{
    const OffsetEstimate& estimate = calibration.getEstimate();
    // Kept for draw, which is const and cannot ask the calibration.
    onPicture = calibration.getStep() == Calibration::Step::Picture;
    indicator.update(calibration.getPosition(), onPicture);
    if (onPicture)
    {
        setLine(title, "Calibrate the picture", 8.f);
        setLine(instructions, "Left or Right until it lights on the beat", 28.f);
        setLine(progress,
                "Visual offset " + offsetText(calibration.getVisualOffset()) + ", audio " +
                    offsetText(estimate.getOffset()),
                110.f);
        setLine(keys, "Enter saves both, Escape leaves", 176.f);
        // On the picture step the marks are left as they were; draw does not show them there.
        return;
    }
    const std::vector<sf::Time>& presses = estimate.getPresses();
    // Rebuilt from every press each frame, with the newest press drawn light and the rest dim.
    marks.clear();
    for (std::size_t i = 0; i < presses.size(); ++i)
        addBox(marks, {rulerX(presses[i]), RulerY - 12.f, 1.f, 8.f}, i + 1 == presses.size() ? Light : Dim);
    if (estimate.isReady())
    {
        // Three pixels wide, centred on the offset, and tall enough to cross the press marks and
        // the line.
        addBox(marks, {rulerX(estimate.getOffset()) - 1.f, RulerY - 14.f, 3.f, 29.f}, Estimate);
        setLine(progress,
                "Offset " + offsetText(estimate.getOffset()) + " from " + std::to_string(estimate.getCounted()) +
                    " presses",
                124.f);
    }
    else
        setLine(progress,
                std::to_string(presses.size()) + " of " + std::to_string(OffsetEstimate::PressesNeeded) + " presses",
                124.f);
    // A refused Enter outranks the music running out, which outranks the normal hint.
    if (calibration.wasSaveRefused() && !estimate.isReady())
        setLine(keys, std::to_string(OffsetEstimate::PressesNeeded) + " presses first; Escape leaves", 176.f);
    else if (calibration.isMusicOver() && !estimate.isReady())
        setLine(keys, "Too few presses; Escape leaves", 176.f);
    else
        setLine(keys, estimate.isReady() ? "Enter goes on, Escape leaves" : "Escape leaves", 176.f);
}

void CalibrationPicture::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (onPicture)
        target.draw(indicator, states);
    else
    {
        target.draw(ruler, states);
        target.draw(marks, states);
    }
    for (const sf::Text* text : {&title, &instructions, &progress, &device, &keys})
        target.draw(*text, states);
    if (!onPicture)
        for (const sf::Text& label : labels)
            target.draw(label, states);
}
