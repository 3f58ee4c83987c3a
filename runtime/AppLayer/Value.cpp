// Values from C++ texts, the text form, and the general path of `div`.

#include "AppLayer/Value.h"

#include "Files/Value/Error.h"
#include "Files/Value/TextBuilder.h"

namespace krl {

// ---- Texts ----

Value::Value(const char* text) { RValue::InitString(&raw, text); }

// The runtime's strings end at their first NUL, so the view is copied into one that has it.
Value::Value(std::string_view text) : Value(std::string(text)) { }

Value::Value(const std::string& text) : Value(text.c_str()) { }

std::string Value::Text() const
{
    TextBuilder text;
    text.AppendValue(raw);
    return text.Text();
}

// ---- div ----

Value DivSlow(const Value& left, const Value& right)
{
    int64_t dividend = left.Int64();
    int64_t divisor = right.Int64();
    if (divisor == 0) {
        Error_Raise("Divide by zero");
        return Value(0);
    }
    // The most negative integer divided by -1 wraps to itself, as the integer operators do.
    if (divisor == -1)
        return Value(static_cast<double>(static_cast<int64_t>(0ull - static_cast<uint64_t>(dividend))));
    return Value(static_cast<double>(dividend / divisor));
}

}  // namespace krl
