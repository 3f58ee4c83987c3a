// Text helpers: joining values, replacing one character, the name part of a file name and the date.

#include "base/Shell.h"

namespace {

constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// (values...): their text forms joined with ", ".
KRL_SCRIPT(StringConcat)
{
    std::vector<krl::Value> values;
    for (int i = 0; i < argument_count(); ++i)
        values.push_back(arg(i));
    result = krl::Value(TextOfValues(values));
}

// (text, pos, char): the character at 0-based position pos replaced; at the length the character is
// appended, past it the text comes back unchanged.
KRL_SCRIPT(StringReplaceAt)
{
    const krl::Value text = arg(0);
    const krl::Value position = arg(1);
    if (krl::string_length(text) >= position) {
        const krl::Value inserted = krl::string_insert(arg(2), text, position + 1);
        result = krl::string_delete(inserted, position + 2, 1);
    } else {
        result = text;
    }
}

// (path): the file's name without folders and without what follows its last dot; the last
// character is never taken for that dot.
KRL_SCRIPT(FilenameGetName)
{
    const krl::Value name = krl::filename_name(arg(0));
    int dot = 1;
    for (int position = 1; krl::string_length(name) > position; ++position) {
        if (krl::string_char_at(name, position) == ".")
            dot = position;
    }
    result = krl::string_copy(name, 1, dot - 1);
}

// (): "Mar 5 2024": the month's abbreviation, the day and the year.
KRL_SCRIPT(GetDate)
{
    const int month = krl::date_get_month(krl::date_current_datetime()).Int();
    const krl::Value day = krl::date_get_day(krl::date_current_datetime());
    const krl::Value year = krl::date_get_year(krl::date_current_datetime());
    result = krl::Value(std::string(MONTHS[month - 1]) + " " + day.Text() + " " + year.Text());
}
