#pragma once
// The preferences file's list text: read back by the scenarios that check what the program saved,
// and written before a start that must not open the tutorial project.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

// The list record's version and the kinds of the values the preferences hold.
constexpr int32_t LIST_VERSION = 303;
constexpr int32_t LIST_REAL = 0, LIST_TEXT = 1, LIST_TRUTH = 13;

// The numbers and texts of a list's text as the preferences keep it: hex digit pairs of a record with
// version 303, the count, then per value its kind and payload. Reals and truths come as numbers,
// texts as themselves; decoding stops at the first other kind.
struct ListValues {
    int version = 0;
    int count = 0;
    std::vector<double> numbers;     // every value read, a text as NaN
    std::vector<std::string> texts;  // every value read, a number as ""
};

inline ListValues DecodeList(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    size_t at = 0;
    auto take = [&](void* out, size_t size) {
        if (at + size > bytes.size())
            return false;
        std::memcpy(out, bytes.data() + at, size);
        at += size;
        return true;
    };
    ListValues list;
    if (!take(&list.version, 4) || !take(&list.count, 4))
        return list;
    for (int n = 0; n < list.count; ++n) {
        int32_t kind = 0;
        double number = 0;
        int32_t length = 0;
        if (!take(&kind, 4))
            break;
        if ((kind == LIST_REAL || kind == LIST_TRUTH) && take(&number, 8)) {
            list.numbers.push_back(number);
            list.texts.emplace_back();
        } else if (kind == LIST_TEXT && take(&length, 4) && at + static_cast<size_t>(length) <= bytes.size()) {
            list.texts.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(length)));
            at += static_cast<size_t>(length);
            list.numbers.push_back(std::nan(""));
        } else {
            break;
        }
    }
    return list;
}

using ListValue = std::variant<double, std::string>;

// The list's text of the values in order, reals and texts, as the program writes it.
inline std::string EncodeList(const std::vector<ListValue>& values)
{
    std::vector<uint8_t> bytes;
    auto put = [&](const void* from, size_t size) {
        const auto* at = static_cast<const uint8_t*>(from);
        bytes.insert(bytes.end(), at, at + size);
    };
    const int32_t count = static_cast<int32_t>(values.size());
    put(&LIST_VERSION, 4);
    put(&count, 4);
    for (const ListValue& value : values) {
        if (const double* number = std::get_if<double>(&value)) {
            put(&LIST_REAL, 4);
            put(number, 8);
        } else {
            const std::string& text = std::get<std::string>(value);
            const int32_t length = static_cast<int32_t>(text.size());
            put(&LIST_TEXT, 4);
            put(&length, 4);
            put(text.data(), text.size());
        }
    }
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    for (const uint8_t byte : bytes) {
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    return hex;
}

// A current preferences file as a first start writes it, but with `blankonstartup` set, so the
// program starts on the empty project rather than its tutorial. As on a first start the window's
// place is unknown (-1) and the zoom 3, which the display caps; the program centres the window and
// writes its place itself.
inline std::string BlankStartPreferences()
{
    constexpr double FORMAT = 8, NO_FOLDER = -1, START_ZOOM = 3, NO_PLACE = -1, GRID = 2, AUTOSAVE = 30;
    std::vector<ListValue> values = {FORMAT};
    values.insert(values.end(), 8, NO_FOLDER);
    values.insert(values.end(), {START_ZOOM, NO_PLACE, NO_PLACE, GRID, "datpalbin", "palrgb", "oamdmpbin"});
    values.insert(values.end(), 4, NO_FOLDER);
    constexpr double BLANK_ON_STARTUP = 1, THEME = 0, ERROR_REPORT = 0, SHOW_TOOLTIPS = 1;
    values.insert(values.end(), {AUTOSAVE, BLANK_ON_STARTUP, THEME, ERROR_REPORT, SHOW_TOOLTIPS});
    return EncodeList(values);
}
