#pragma once
// The preferences file's list text read back by the scenarios that check what the program saved.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
    constexpr int32_t REAL = 0, TEXT = 1, TRUTH = 13;
    for (int n = 0; n < list.count; ++n) {
        int32_t kind = 0;
        double number = 0;
        int32_t length = 0;
        if (!take(&kind, 4))
            break;
        if ((kind == REAL || kind == TRUTH) && take(&number, 8)) {
            list.numbers.push_back(number);
            list.texts.emplace_back();
        } else if (kind == TEXT && take(&length, 4) && at + static_cast<size_t>(length) <= bytes.size()) {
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
