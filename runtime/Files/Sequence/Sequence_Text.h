#pragma once
// An owned text that may be absent (null), as the sequence family's names and key texts are.

#include <optional>
#include <string>

class SequenceText {
public:
    const char* Get() const { return m_text ? m_text->c_str() : nullptr; }
    // Null clears.
    void Set(const char* text)
    {
        if (text == nullptr)
            m_text.reset();
        else
            m_text = text;
    }
    bool Is(const char* text) const { return m_text && text != nullptr && *m_text == text; }

private:
    std::optional<std::string> m_text;
};
