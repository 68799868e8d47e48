/*
 * Writes the controls as one line of name=value words and reads such a line back. KeyActions ties
 * each settings name to its Controls member, so writing and reading walk the same table in the
 * same order. Reading changes only the fields a word names and stops at the first bad word, so a
 * failed parse leaves the words before it applied.
 */
#include "input/Controls.hpp"

#include "input/KeyNames.hpp"

#include <sstream>

// Pointers to members let one loop reach every key list by its name.
const KeyAction KeyActions[6] = {{"up", &Controls::up},       {"down", &Controls::down}, {"left", &Controls::left},
                                 {"right", &Controls::right}, {"love", &Controls::love}, {"close", &Controls::close}};

bool Controls::operator==(const Controls& other) const
{
    // Order counts: keys {W, Up} differ from {Up, W}.
    return up == other.up && down == other.down && left == other.left && right == other.right && love == other.love &&
           close == other.close && padLove == other.padLove && padClose == other.padClose && loveMode == other.loveMode;
}

const char* loveModeName(LoveMode mode)
{
    return mode == LoveMode::Toggle ? "toggle" : "hold";
}

bool parseLoveMode(const std::string& name, LoveMode& mode)
{
    for (const LoveMode each : {LoveMode::Hold, LoveMode::Toggle})
        if (name == loveModeName(each))
        {
            mode = each;
            return true;
        }
    return false;
}

namespace
{

template <typename T, typename Name>
std::string joined(const std::vector<T>& items, Name name)
{
    std::string text;
    for (const T& item : items)
        text += (text.empty() ? "" : ",") + name(item);
    return text;
}

// "a,b,c" into its parts; an empty text is an empty list.
std::vector<std::string> parts(const std::string& text)
{
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    // "1,,2" gives an empty middle part; a trailing comma adds no empty part at the end.
    while (std::getline(in, item, ','))
        items.push_back(item);
    return items;
}

bool parseButtons(const std::string& text, std::vector<unsigned>& buttons)
{
    buttons.clear();
    for (const std::string& part : parts(text))
    {
        // One or two digits only, so std::stoul cannot throw or overflow; an empty part fails.
        if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        buttons.push_back(static_cast<unsigned>(std::stoul(part)));
    }
    return true;
}

} // namespace

std::string controlsText(const Controls& controls)
{
    std::string text;
    for (const KeyAction& action : KeyActions)
        text += std::string(text.empty() ? "" : " ") + action.name + "=" +
                joined(controls.*action.keys, [](sf::Keyboard::Key key) { return keyName(key); });
    const auto number = [](unsigned button) { return std::to_string(button); };
    // An empty button list is written as "pad.love=", which reads back as no buttons.
    text += " pad.love=" + joined(controls.padLove, number) + " pad.close=" + joined(controls.padClose, number);
    return text + " love_mode=" + loveModeName(controls.loveMode);
}

bool parseControls(const std::string& text, Controls& controls)
{
    std::istringstream in(text);
    std::string word;
    while (in >> word)
    {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos)
            return false;
        const std::string name = word.substr(0, equals);
        // Words come split at whitespace, so a value has no spaces; an empty value clears the
        // list.
        const std::string value = word.substr(equals + 1);
        if (name == "love_mode")
        {
            if (!parseLoveMode(value, controls.loveMode))
                return false;
            continue;
        }
        if (name == "pad.love" || name == "pad.close")
        {
            // The list is cleared first, so a bad value leaves it partly filled.
            if (!parseButtons(value, name == "pad.love" ? controls.padLove : controls.padClose))
                return false;
            continue;
        }
        bool known = false;
        for (const KeyAction& action : KeyActions)
            if (name == action.name)
            {
                known = true;
                std::vector<sf::Keyboard::Key>& keys = controls.*action.keys;
                // The list is replaced, not added to: a name given twice keeps its last value.
                keys.clear();
                for (const std::string& part : parts(value))
                {
                    const sf::Keyboard::Key key = keyFromName(part);
                    if (key == sf::Keyboard::Unknown)
                        return false;
                    keys.push_back(key);
                }
            }
        // An unknown name fails the whole line.
        if (!known)
            return false;
    }
    return true;
}
