// The text form of a value, as built-ins, error texts and debug output print it.
//
// Nested arrays and structs are written recursively. The visited set holds the containers on the
// current path, so a cycle prints a warning instead of recursing; it is emptied whenever a new
// top-level conversion starts (depth 0). Strings are quoted while nesting is above 0.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/Value/Value.h"

// ---- Visited set ----

namespace {

// Growth adds half the capacity, rounded down (10, 15, 22, 33), so a start of 1 would never grow.
constexpr int VISITED_START_CAPACITY = 10;

// The first count entries are sorted by ascending address, which the binary search relies on. The
// pointers only identify containers and are not owned.
struct VisitedSet {
    const void** entries = nullptr;
    int count = 0;
    int capacity = 0;
};

// One set serves all conversions. A new top-level conversion resets only the count, so the grown
// block is used again.
VisitedSet g_Visited;

// Position of the first entry not below the object.
int VisitedLowerBound(const void* object)
{
    // The answer lies in [low, high]. When every entry is below the object the result is count,
    // which is one past the last entry.
    int low = 0;
    int high = g_Visited.count;
    while (low < high) {
        int middle = (low + high) / 2;
        if (g_Visited.entries[middle] < object)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

// Returns the position taken, or -1 with the set unchanged when memory runs out. Duplicates are
// not detected, so callers test with VisitedSet_Contains first. A later insert at or below the
// position shifts the entry up, and removing that one shifts it back, so positions stay usable as
// long as removals run in reverse order of insertion.
int VisitedSet_Insert(const void* object)
{
    if (g_Visited.count == g_Visited.capacity) {
        int grown = g_Visited.capacity == 0 ? VISITED_START_CAPACITY : g_Visited.capacity + g_Visited.capacity / 2;
        void* block = Mem_Realloc(g_Visited.entries, static_cast<size_t>(grown) * sizeof(void*));
        if (block == nullptr)
            return -1;
        g_Visited.entries = static_cast<const void**>(block);
        g_Visited.capacity = grown;
    }
    int position = VisitedLowerBound(object);
    memmove(&g_Visited.entries[position + 1], &g_Visited.entries[position],
        static_cast<size_t>(g_Visited.count - position) * sizeof(void*));
    g_Visited.entries[position] = object;
    ++g_Visited.count;
    return position;
}

bool VisitedSet_Contains(const void* object)
{
    int position = VisitedLowerBound(object);
    // The bound check comes first because the position equals count when the object would sort
    // last.
    return position < g_Visited.count && g_Visited.entries[position] == object;
}

void VisitedSet_Remove(int position, const void* object)
{
    // The object is checked against the slot, so a stale position prints a notice and leaves the
    // other entries alone.
    if (position < 0 || position >= g_Visited.count || g_Visited.entries[position] != object) {
        fputs("This should not happen\n", stderr);
        return;
    }
    --g_Visited.count;
    memmove(&g_Visited.entries[position], &g_Visited.entries[position + 1],
        static_cast<size_t>(g_Visited.count - position) * sizeof(void*));
}

// ---- Output ----

namespace {

// Depth counts running AppendText calls and decides when the visited set is emptied. Nesting
// counts arrays and structs being written and decides whether strings are quoted.
int g_TextDepth = 0;
int g_TextNesting = 0;

// Points at the caller's own three variables, so a nested call that moves the buffer is seen by
// every outer level. The caller owns the block and frees it.
struct TextOutput {
    char** cursor;
    char** start;
    int* capacity;

    // Grows to twice the capacity, or to the needed size when that is more; the text stays NUL-terminated.
    void Append(const char* text, size_t length)
    {
        size_t used = *start != nullptr ? static_cast<size_t>(*cursor - *start) : 0;
        // The extra byte is for the terminator. With 6 characters used, 6 more and a capacity of
        // 8, 13 are needed and the capacity becomes 16.
        size_t needed = used + length + 1;
        if (*start == nullptr || static_cast<size_t>(*capacity) < needed) {
            size_t grown = static_cast<size_t>(*capacity) * 2;
            if (grown < needed)
                grown = needed;
            char* block = static_cast<char*>(Mem_Realloc(*start, grown));
            // When memory runs out this piece is dropped and the text so far stays intact.
            if (block == nullptr)
                return;
            *start = block;
            *cursor = block + used;
            *capacity = static_cast<int>(grown);
        }
        memcpy(*cursor, text, length);
        *cursor += length;
        **cursor = 0;
    }

    void Append(const char* text) { Append(text, strlen(text)); }

    void AppendQuoted(const char* text)
    {
        Append("\"", 1);
        Append(text);
        Append("\"", 1);
    }
};

// Raised for the whole of one call, also when a report unwinds through it.
struct ScopedCount {
    explicit ScopedCount(int& counter) : counter(counter) { ++counter; }
    ~ScopedCount() { --counter; }
    int& counter;
};

// A container on the current path, removed again however the writing ends.
struct ScopedVisit {
    explicit ScopedVisit(const void* object) : object(object), position(VisitedSet_Insert(object)) { }
    ~ScopedVisit()
    {
        if (position >= 0)
            VisitedSet_Remove(position, object);
    }
    const void* object;
    int position;
};

void AppendReal(TextOutput& output, double number)
{
    // Handled first because to_chars would spell it in lower case.
    if (std::isnan(number)) {
        output.Append("NaN", 3);
        return;
    }
    if (std::isinf(number)) {
        output.Append(number < 0 ? "-inf" : "inf");
        return;
    }
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // is 313 characters. Whole numbers go through int64_t and print without decimals, so negative
    // zero prints as 0, while 0.5 prints as 0.50.
    char text[512];
    std::to_chars_result written;
    // Beyond the 64-bit range a value is never integral here, as its conversion would not compare equal.
    if (number >= -9223372036854775808.0 && number < 9223372036854775808.0
        && number == static_cast<double>(static_cast<int64_t>(number)))
        written = std::to_chars(text, text + sizeof text, static_cast<int64_t>(number));
    else
        written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, 2);
    output.Append(text, static_cast<size_t>(written.ptr - text));
}

void AppendInteger(TextOutput& output, int64_t number)
{
    char text[256];
    std::to_chars_result written = std::to_chars(text, text + sizeof text, number);
    // to_chars writes no terminator, so the length comes from its end pointer.
    output.Append(text, static_cast<size_t>(written.ptr - text));
}

void AppendArray(TextOutput& output, const RValue* value)
{
    ScopedCount nesting(g_TextNesting);
    RefDynamicArrayOfRValue* array = value->pRefArray;
    // A missing array record shares the warning with a real cycle. The test must come before the
    // visit below, which would otherwise make the array find itself.
    if (array == nullptr || VisitedSet_Contains(array)) {
        output.AppendQuoted("Warning: recursive array found");
        return;
    }
    ScopedVisit visit(array);
    output.Append("[ ", 2);
    RValue holder = *value;
    RValue element;
    // The length is read again on each pass, since writing an element can run a struct's toString.
    for (int index = 0; index < Array_Length(array); ++index) {
        if (index > 0)
            output.Append(",", 1);
        Array_GetValue(&element, &holder, nullptr, index, false, false);
        RValue::AppendText(output.cursor, output.start, output.capacity, &element);
    }
    output.Append(" ]", 2);
}

void AppendObject(TextOutput& output, WZObjectBase* object)
{
    if (object == nullptr) {
        output.Append("null", 4);
        return;
    }
    ScopedCount nesting(g_TextNesting);
    if (VisitedSet_Contains(object)) {
        output.AppendQuoted("Warning: recursive struct found");
        return;
    }
    ScopedVisit visit(object);
    RValue result;
    // Nesting is already raised and the struct already visited while its toString runs, so
    // conversions started there quote their strings and recognise this struct.
    Struct_CallToString(object, &result);
    // Any result other than a string with text adds nothing. The text goes out unquoted, even
    // inside an array.
    if (result.Kind() == VALUE_STRING && result.pRefString != nullptr && result.pRefString->text != nullptr)
        output.Append(result.pRefString->text);
}

}  // namespace

void RValue::AppendText(char** cursor, char** start, int* capacity, const RValue* value)
{
    // Must be tested before the depth is raised. Nested calls keep the set, as it describes the
    // path that led to them.
    if (g_TextDepth == 0)
        g_Visited.count = 0;
    ScopedCount depth(g_TextDepth);
    TextOutput output{cursor, start, capacity};
    // Appending nothing still allocates and terminates a missing buffer, so kinds without a text
    // leave the caller an empty string instead of null.
    output.Append("", 0);

    switch (value->Kind()) {
    case VALUE_REAL:
        AppendReal(output, value->val);
        break;
    case VALUE_STRING:
        // Such a string prints nothing at all, not even quotes inside an array.
        if (value->pRefString == nullptr || value->pRefString->text == nullptr)
            break;
        if (g_TextNesting > 0)
            output.AppendQuoted(value->pRefString->text);
        else
            output.Append(value->pRefString->text);
        break;
    case VALUE_ARRAY:
        AppendArray(output, value);
        break;
    case VALUE_PTR:
        if (value->ptr == nullptr) {
            output.Append("null", 4);
        } else {
            char text[64];
            snprintf(text, sizeof text, "%p", value->ptr);
            output.Append(text);
        }
        break;
    case VALUE_UNDEFINED:
        output.Append("undefined");
        break;
    case VALUE_OBJECT:
        AppendObject(output, value->pObj);
        break;
    case VALUE_INT32:
        AppendInteger(output, value->v32);
        break;
    case VALUE_INT64:
        AppendInteger(output, value->v64);
        break;
    case VALUE_BOOL:
        // The payload is a double, so anything but zero prints 1, NaN included.
        output.Append(value->val != 0 ? "1" : "0", 1);
        break;
    case VALUE_REF:
        output.Append("ref ", 4);
        AppendInteger(output, value->v32);
        break;
    case VALUE_UNSET:
        // If the reporter returns, nothing is added and the surrounding text continues. If it
        // throws, the scoped guards restore the counters and the visited set.
        Error_Raise("STRING argument is unset");
        break;
    default:
        break;
    }
}
