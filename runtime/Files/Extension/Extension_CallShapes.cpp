/*
 * Turns a run-time signature into a call through a correctly typed function pointer. Templates
 * generate one caller per signature, two constexpr arrays hold them by result type, and
 * Extension_CallShape computes the slot from the argument count and text mask. SlotCount and
 * SlotMask are the inverse of that computation, so the two sides must change together.
 */
#include "Files/Extension/Extension_CallShapes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace {

using ShapeCall = ExtensionCallResult (*)(void* procedure, const ExtensionCallArguments& arguments);

template <bool Text>
using Parameter = std::conditional_t<Text, const char*, double>;

// Reads only the array that matches the parameter's type; the other array's entry at this index is
// ignored.
template <bool Text>
Parameter<Text> Take(const ExtensionCallArguments& arguments, std::size_t index)
{
    if constexpr (Text)
        return arguments.texts[index];
    else
        return arguments.numbers[index];
}

// Left undefined on purpose of the pattern: only the specialisation below, which unpacks the index
// sequence into parameters, can be used.
template <bool TextResult, uint32_t Mask, class Indices>
struct Shape;

template <bool TextResult, uint32_t Mask, std::size_t... Index>
struct Shape<TextResult, Mask, std::index_sequence<Index...>> {
    static ExtensionCallResult Call(void* procedure, const ExtensionCallArguments& arguments)
    {
        using Result = std::conditional_t<TextResult, char*, double>;
        using Function = Result (*)(Parameter<((Mask >> Index) & 1) != 0>...);
        // The function type must match the library's signature exactly, since it decides which
        // registers carry the arguments and the result.
        const auto function = std::bit_cast<Function>(procedure);
        ExtensionCallResult result;
        if constexpr (TextResult)
            result.text = function(Take<((Mask >> Index) & 1) != 0>(arguments, Index)...);
        else
            result.number = function(Take<((Mask >> Index) & 1) != 0>(arguments, Index)...);
        return result;
    }
};

// Slots per result: 2^n masks for each count n of 0..4 (31), then one slot per count 5..16 (12).
constexpr std::size_t MIXED_SLOTS = 31;
constexpr std::size_t SLOTS_PER_RESULT = MIXED_SLOTS + EXTENSION_MOST_ARGUMENTS - EXTENSION_MOST_MIXED_ARGUMENTS;
static_assert(2 * SLOTS_PER_RESULT == EXTENSION_CALL_SHAPES);

// Count n starts at slot 2^n - 1, so slot 5 gives bit_width(6) - 1 = 2 parameters. Past the mixed
// slots the count rises by one per slot: 31 is 5 numbers and 42 is 16.
constexpr std::size_t SlotCount(std::size_t slot)
{
    return slot < MIXED_SLOTS ? static_cast<std::size_t>(std::bit_width(slot + 1) - 1)
                              : slot - MIXED_SLOTS + EXTENSION_MOST_MIXED_ARGUMENTS + 1;
}

// The offset within the count's group is the mask: slot 5 gives 6 - 4 = 2, so the second parameter
// is a text.
constexpr uint32_t SlotMask(std::size_t slot)
{
    return slot < MIXED_SLOTS ? static_cast<uint32_t>(slot + 1 - (std::size_t{1} << SlotCount(slot))) : 0;
}

template <bool TextResult, std::size_t... Slot>
constexpr std::array<ShapeCall, SLOTS_PER_RESULT> MakeShapes(std::index_sequence<Slot...>)
{
    return {&Shape<TextResult, SlotMask(Slot), std::make_index_sequence<SlotCount(Slot)>>::Call...};
}

constexpr std::array<ShapeCall, SLOTS_PER_RESULT> NUMBER_RESULT_SHAPES
    = MakeShapes<false>(std::make_index_sequence<SLOTS_PER_RESULT>{});
constexpr std::array<ShapeCall, SLOTS_PER_RESULT> TEXT_RESULT_SHAPES
    = MakeShapes<true>(std::make_index_sequence<SLOTS_PER_RESULT>{});

}  // namespace

bool Extension_CallShape(void* procedure, int argc, uint32_t textMask, bool textResult,
    const ExtensionCallArguments& arguments, ExtensionCallResult* result)
{
    if (argc < 0 || argc > EXTENSION_MOST_ARGUMENTS)
        return false;
    // Bits at or above argc are dropped, as they would move the slot into another count's group.
    // The range check above keeps the shift valid. For argc 2 and mask 2 the slot is 4 - 1 + 2 =
    // 5.
    const uint32_t mask = textMask & ((1u << argc) - 1);
    std::size_t slot = 0;
    if (argc <= EXTENSION_MOST_MIXED_ARGUMENTS)
        slot = (std::size_t{1} << argc) - 1 + mask;
    else if (mask == 0)
        slot = MIXED_SLOTS + static_cast<std::size_t>(argc) - EXTENSION_MOST_MIXED_ARGUMENTS - 1;
    else
        return false;
    *result = (textResult ? TEXT_RESULT_SHAPES : NUMBER_RESULT_SHAPES)[slot](procedure, arguments);
    return true;
}
