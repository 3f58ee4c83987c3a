// Outside text in the input boxes: any clipboard text pasted into boxes of each kind, and any typed
// text read by the setting fields. A box never holds more than its limit, and a digits box only digits.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ui/kernels/FieldRules.h"
#include "ui/kernels/InputEditing.h"
#include "ui/kernels/MarkedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    qor::ui::InputKeys paste;
    paste.ctrl = true;
    paste.paste = true;
    for (const auto restriction : {qor::ui::InputRestriction::Text, qor::ui::InputRestriction::Digits}) {
        for (const int limit : {4, 12, 32}) {
            const qor::ui::InputEditResult result = qor::ui::EditInput({"ab", false}, paste, text, limit, restriction);
            FuzzCheck(qor::ui::FromUtf8(result.state.text).size() <= size_t(limit));
            if (restriction == qor::ui::InputRestriction::Digits)
                FuzzCheck(result.state.text.find_first_not_of("0123456789") == std::string::npos);
        }
    }
    qor::ui::ExtensionListValid(text);
    qor::ui::ExtensionSetting(text);
    qor::ui::ExtensionDisplay(text);
    const qor::ui::IntervalReading interval = qor::ui::ReadInterval(text);
    FuzzCheck(interval.seconds >= 0 && interval.seconds <= 99 * 60 + 99);
    return 0;
}
