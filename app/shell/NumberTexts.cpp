// Number texts: hexadecimal both ways, conversion between bases 2 to 36, and single bits.

#include <string>
#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr char BASE_DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int HIGHEST_BASE = 36;

// Shifts left as the 64-bit integer does, bits past the top falling out.
int64_t ShiftedLeft(int64_t value, int bits) { return static_cast<int64_t>(static_cast<uint64_t>(value) << bits); }

// The 0-based position of the character in the digits, or -1.
int DigitValue(const krl::Value& character, const char* digits)
{
    return (krl::string_pos(character, digits) - 1).Int();
}

}  // namespace

// (value): two upper-case hexadecimal digits per byte, most significant byte first.
KRL_SCRIPT(dec_to_hex)
{
    const krl::Value value = arg(0);
    if (value >= 0 && value < 256) {
        result = g.dectohexstr(value.Int());
        return;
    }
    // The first pass tests the number as a truth value, later ones the integer it has become; so
    // every negative number gives "00".
    std::string text = value.Truthy() ? "" : "00";
    bool more = value.Truthy();
    int64_t number = value.Int64();
    while (more) {
        const int byte = static_cast<int>(number & 255);
        text.insert(0, {HEX_DIGITS[byte / 16], HEX_DIGITS[byte % 16]});
        number >>= 8;
        more = number > 0;
    }
    result = krl::Value(text);
}

// (text): the 64-bit integer of upper-case hexadecimal digits. A foreign character counts -1,
// which sets every bit.
KRL_SCRIPT(hex_to_dec)
{
    const krl::Value text = arg(0);
    const int length = krl::string_length(text).Int();
    if (length == 0) {
        result = krl::Value(0);
        return;
    }
    int64_t number = 0;
    for (int position = 1; position <= length; ++position)
        number = ShiftedLeft(number, 4) | DigitValue(krl::string_char_at(text, position), HEX_DIGITS);
    result = krl::Int64Value(number);
}

// (number, oldbase, newbase): the digit text in the new base, by long division of the digits, so
// the number may be of any length. Digits are not checked against the old base.
KRL_SCRIPT(BaseConvert)
{
    const krl::Value number = krl::string_upper(arg(0));
    const int64_t oldBase = krl::Value(arg(1)).Int64();
    const int64_t newBase = krl::Value(arg(2)).Int64();
    // Below 2 the division never ends (1) or divides by zero (0); above 36 there are no digits.
    if (newBase < 2 || newBase > HIGHEST_BASE) {
        krl::CallScript(log, krl::Value("BaseConvert: no digits for base"), krl::Value(arg(2)));
        result = krl::Value("");
        return;
    }
    int length = krl::string_length(number).Int();
    std::vector<int64_t> digits(length);
    for (int i = 0; i < length; ++i)
        digits[i] = DigitValue(krl::string_char_at(number, i + 1), BASE_DIGITS);

    krl::Value out("");
    do {
        int64_t remainder = 0;
        int quotientLength = 0;
        for (int i = 0; i < length; ++i) {
            // Wraps as the 64-bit integer does when a foreign base makes the number huge.
            remainder = static_cast<int64_t>(
                static_cast<uint64_t>(remainder) * static_cast<uint64_t>(oldBase) + static_cast<uint64_t>(digits[i]));
            if (remainder >= newBase) {
                digits[quotientLength++] = remainder / newBase;
                remainder %= newBase;
            } else if (quotientLength > 0) {
                digits[quotientLength++] = 0;
            }
        }
        length = quotientLength;
        out = krl::string_char_at(BASE_DIGITS, static_cast<double>(remainder + 1)) + out;
    } while (length > 0);
    result = out;
}

// (value, bit): bit number `bit` (taken modulo 64) of the two's-complement value, 0 or 1.
KRL_SCRIPT(BitTest)
{
    const int64_t value = krl::Value(arg(0)).Int64();
    const int64_t bit = krl::Value(arg(1)).Int64() & 63;
    result = krl::Int64Value((value >> bit) & 1);
}

// (text): hexadecimal digits of either case; any other character counts as a zero digit.
KRL_SCRIPT(HexStrToReal)
{
    const krl::Value text = krl::string_upper(arg(0));
    const int length = krl::string_length(text).Int();
    int64_t value = 0;
    for (int position = 1; position <= length; ++position) {
        const int code = krl::ord(krl::string_char_at(text, position)).Int();
        value = ShiftedLeft(value, 4);
        if (code >= '0' && code <= '9')
            value += code - '0';
        else if (code >= 'A' && code <= 'F')
            value += code - 'A' + 10;
    }
    result = krl::Value(static_cast<double>(value));
}
