#include "ui/kernels/WrapText.h"

#include <algorithm>

#include "ui/kernels/MarkedText.h"

namespace qor::ui {

namespace {

constexpr char32_t BLANK = U' ';
constexpr std::string_view BREAK = "\r\n";

bool IsSeparator(char32_t c) { return c == U'/' || c == U'\\'; }

struct Wrapper {
    double width;
    const TextMeasure& measure;
    std::string out;
    bool lineOpen = false;  // something of the current source line has been written

    bool Fits(std::u32string_view piece) const { return measure(ToUtf8(piece)) <= width; }

    void Emit(std::u32string_view line)
    {
        if (lineOpen)
            out += BREAK;
        out += ToUtf8(line);
        lineOpen = true;
    }

    // The length of the longest head of a word too wide for a line: up to and with a separator
    // where one fits, else as many characters as fit, at least one.
    size_t HeadLength(std::u32string_view word) const
    {
        size_t fitting = 1;
        while (fitting < word.size() && Fits(word.substr(0, fitting + 1)))
            ++fitting;
        for (size_t length = fitting; length > 1; --length) {
            if (IsSeparator(word[length - 1]))
                return length;
        }
        return fitting;
    }

    void Line(std::u32string_view line)
    {
        std::u32string current;
        bool first = true;
        size_t from = 0;
        while (from <= line.size()) {
            const size_t end = std::min(line.find(BLANK, from), line.size());
            std::u32string_view word = line.substr(from, end - from);
            from = end + 1;
            const std::u32string joined = first ? std::u32string(word) : current + BLANK + std::u32string(word);
            first = false;
            if (Fits(joined)) {
                current = joined;
                continue;
            }
            // A blank where the line breaks goes with the break.
            if (word.empty())
                continue;
            if (!current.empty())
                Emit(current);
            while (!word.empty() && !Fits(word)) {
                const size_t head = HeadLength(word);
                Emit(word.substr(0, head));
                word.remove_prefix(head);
            }
            current = std::u32string(word);
        }
        if (!current.empty() || !lineOpen)
            Emit(current);
        lineOpen = false;
    }
};

}  // namespace

std::string WrapToWidth(std::string_view text, double width, const TextMeasure& measure)
{
    Wrapper wrapper{width, measure, {}};
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        const std::string_view line = text.substr(from, end == std::string_view::npos ? end : end - from);
        const bool returned = !line.empty() && line.back() == '\r';
        wrapper.Line(FromUtf8(returned ? line.substr(0, line.size() - 1) : line));
        if (end == std::string_view::npos)
            break;
        wrapper.out += returned ? "\r\n" : "\n";
        from = end + 1;
    }
    return wrapper.out;
}

}  // namespace qor::ui
