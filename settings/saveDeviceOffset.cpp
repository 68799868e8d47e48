#include "settings/saveDeviceOffset.hpp"

#include "app/fileProblem.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace
{

// The byte at which a line and column of the text begin; toml++ counts columns in code points of UTF-8.
std::size_t byteOf(const std::string& text, toml::source_index line, toml::source_index column)
{
    std::size_t at = 0;
    for (toml::source_index i = 1; i < line && at < text.size(); ++i)
        at = text.find('\n', at) == std::string::npos ? text.size() : text.find('\n', at) + 1;
    for (toml::source_index i = 1; i < column && at < text.size(); ++i)
    {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

// A device name as a TOML key: a basic string with what must be escaped escaped.
std::string quotedKey(const std::string& name)
{
    std::string key = "\"";
    for (const char c : name)
    {
        if (c == '"' || c == '\\')
            key += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            key += escaped;
            continue;
        }
        key += c;
    }
    return key + "\"";
}

toml::table parsed(const std::string& text, const std::string& path)
{
    try
    {
        return toml::parse(text, path);
    }
    catch (const toml::parse_error& error)
    {
        throw SettingsSaveError("the file does not parse (line " + std::to_string(error.source().begin.line) + ": " +
                                std::string(error.description()) + ")");
    }
}

// One whole number to write: its table's path ({"audio", "device_offsets"}) and its key there, which a device's
// name always quotes and a setting's name never does.
struct SettingValue
{
    std::vector<std::string> table;
    std::string key;
    bool quoted;
    int value;
};

std::string keyText(const SettingValue& setting)
{
    return setting.quoted ? quotedKey(setting.key) : setting.key;
}

// "audio.device_offsets", as a table's header names it.
std::string headerOf(const SettingValue& setting)
{
    std::string header;
    for (const std::string& name : setting.table)
        header += (header.empty() ? "" : ".") + name;
    return header;
}

toml::node_view<const toml::node> tableOf(const toml::table& root, const SettingValue& setting)
{
    toml::node_view<const toml::node> table(root);
    for (const std::string& name : setting.table)
        table = table[name];
    return table;
}

// The text with the value in it, the rest as it was.
std::string withValue(const std::string& text, const toml::table& root, const SettingValue& setting)
{
    const std::string value = std::to_string(setting.value);
    const toml::node_view<const toml::node> values = tableOf(root, setting);
    if (const toml::node* own = values[setting.key].node())
    {
        const toml::source_region& where = own->source();
        const std::size_t begin = byteOf(text, where.begin.line, where.begin.column);
        const std::size_t end = byteOf(text, where.end.line, where.end.column);
        return text.substr(0, begin) + value + text.substr(end);
    }
    const std::string entry = keyText(setting) + " = " + value;
    const toml::table* table = values.as_table();
    if (table == nullptr)
        return text +
               (text.empty()          ? ""
                : text.back() == '\n' ? "\n"
                                      : "\n\n") +
               "[" + headerOf(setting) + "]\n" + entry + "\n";
    if (table->is_inline())
    {
        // After the last entry, or inside the braces of an empty table.
        std::size_t at = table->empty() ? byteOf(text, table->source().end.line, table->source().end.column) - 1 : 0;
        for (auto&& [key, node] : *table)
            at = std::max(at, byteOf(text, node.source().end.line, node.source().end.column));
        return text.substr(0, at) + (table->empty() ? "" : ", ") + entry + text.substr(at);
    }
    // A table of its own: the new line goes after its last entry (or its header), before what follows.
    toml::source_index last = table->source().begin.line;
    for (auto&& [key, node] : *table)
        last = std::max(last, node.source().end.line);
    const std::size_t after = byteOf(text, last + 1, 1);
    const std::string before = text.substr(0, after);
    return before + (before.empty() || before.back() == '\n' ? "" : "\n") + entry + "\n" + text.substr(after);
}

void saveValues(const std::string& path, const std::vector<SettingValue>& settings)
{
    namespace fs = std::filesystem;
    std::string text;
    std::error_code error;
    if (fs::exists(path, error))
    {
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in || fs::is_directory(path, error))
            throw SettingsSaveError("cannot read it: " + fileProblem(path, errno));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    toml::table root = parsed(text, path);
    for (const SettingValue& setting : settings)
    {
        text = withValue(text, root, setting);
        root = parsed(text, path);
        // What the file will say must be what was measured, however the player laid the file out.
        const std::optional<std::int64_t> saved = tableOf(root, setting)[setting.key].value_exact<std::int64_t>();
        if (!saved || *saved != setting.value)
            throw SettingsSaveError("its [" + setting.table.front() +
                                    "] table is laid out in a way this save cannot add to; add the line " +
                                    keyText(setting) + " = " + std::to_string(setting.value) + " under [" +
                                    headerOf(setting) + "] by hand");
    }

    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out)
        {
            const int reason = errno;
            fs::remove(temporary, error);
            throw SettingsSaveError("cannot write \"" + temporary + "\": " + fileProblem(temporary, reason));
        }
    }
    // std::rename, on Windows, refuses to replace a file that is there; the file system's rename replaces it on both.
    std::error_code renamed;
    fs::rename(temporary, path, renamed);
    if (renamed)
    {
        fs::remove(temporary, error);
        throw SettingsSaveError("cannot replace it: " + fileProblem(path, renamed.value()));
    }
}

} // namespace

void saveDeviceOffset(const std::string& path, const std::string& device, int offsetMs)
{
    saveValues(path, {{{"audio", "device_offsets"}, device, true, offsetMs}});
}

void saveCalibration(const std::string& path, const std::string& device, int offsetMs, int visualOffsetMs)
{
    saveValues(path, {{{"audio", "device_offsets"}, device, true, offsetMs},
                      {{"display"}, "visual_offset_ms", false, visualOffsetMs}});
}
