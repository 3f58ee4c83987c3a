#pragma once
// The last result of a function, kept with the inputs it was made from and made again only when the
// inputs differ: a text a frame shows is formatted once per change of what it shows, not every frame.

#include <optional>
#include <utility>

namespace qor {

template <typename Inputs, typename Result>
class Remembered {
public:
    // The result for `inputs`: the kept one when they equal the last inputs, else make(inputs), kept.
    template <typename Make>
    const Result& Get(const Inputs& inputs, Make&& make)
    {
        if (!m_inputs || !(*m_inputs == inputs)) {
            m_result = std::forward<Make>(make)(inputs);
            m_inputs = inputs;
        }
        return m_result;
    }

private:
    std::optional<Inputs> m_inputs;
    Result m_result{};
};

}  // namespace qor
