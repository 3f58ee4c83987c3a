#pragma once
// krl::Value: one script value held by C++ code, with the script language's semantics.
//
// Layout: the root links (two pointers), then one RValue that the value owns with the runtime's copy
// semantics (strings and arrays counted, objects left to the collector). While the RValue holds a
// collected object the value is on the root list (Roots.h), so the object outlives every
// collection for as long as the value lives; numbers, bools, texts and undefined are never on it
// and cost nothing beyond their 16 bytes.
//
// Semantics are the runtime's own, as compiled scripts get them:
//   + - * /          RValue's operators (text + text joins; reports through Error_Raise)
//   == != < <= > >=  RValue::Compare with the global epsilon (g_CompareEpsilon); undefined against a
//                    number is incomparable, so both < and >= are false
//   Truthy           RValue::ToBool: a real is true above 0.5
//   Mod              the real remainder with the sign of the dividend ("unable to mod by 0")
//   Div              both operands truncated to 64-bit integers, quotient truncated, a real result
//                    ("Divide by zero")
//   & | ^ ~ << >>    on the 64-bit integer conversions (RValue::ToInt64), a real result; shift
//                    counts are taken modulo 64, >> is arithmetic
//   v[i]             RValue::ArrayRead; SetAt is RValue::ArrayWrite and a store, with copy-on-write
//                    and the current array owner
//   Member/SetMember the compiled-code reads and writes of a target's variable, named by a text
//                    (looked up at each access) or by krl::Field<"name"> (the id the loader gave it)
// Each operator expands inline for reals (kind word exactly 0) and calls the general routine for
// everything else; the results are the same either way.
//
// Main thread only, like the runtime's values.

#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "AppLayer/Names.h"
#include "AppLayer/Roots.h"
#include "AppLayer/detail/ValueRuntime.h"

namespace krl {

namespace detail {
// The loader's id for the name; before the loader has run, the id the name has by then.
inline int VariableIdOf(const NameRecord& name)
{
    return name.id >= 0 ? name.id : Variable_FindOrAddSlot(nullptr, name.name);
}

// Room for an RValue whose destructor never runs: its owner says whether what it holds is released.
union UnreleasedValue {
    UnreleasedValue() { }
    ~UnreleasedValue() { }
    RValue value;
};

// What a read that finds no element gives.
inline const RValue UNDEFINED = [] {
    RValue value;
    value.kind = VALUE_UNDEFINED;
    return value;
}();
}  // namespace detail

class Element;

// A real as scripts convert it: to a whole number (toward zero; NaN and out of range by the
// runtime's rule) and to a truth value (above one half). For a real variable read as either.
inline int32_t ToInt(double number) { return Real_ToInt32(number); }
inline bool IsTrue(double number) { return number > 0.5; }

namespace detail {
// The conversions of a value, inline for reals (kind word exactly 0).
inline double RealOf(const RValue& value) { return value.kind == VALUE_REAL ? value.val : value.ToReal(); }
inline int32_t IntOf(const RValue& value) { return value.kind == VALUE_REAL ? ToInt(value.val) : value.ToInt32(); }
inline int64_t Int64Of(const RValue& value)
{
    return value.kind == VALUE_REAL ? Real_ToInt64(value.val) : value.ToInt64();
}
inline bool TruthyOf(const RValue& value) { return value.kind == VALUE_REAL ? IsTrue(value.val) : value.ToBool(); }
inline int32_t ArrayLengthOf(const RValue& value)
{
    return value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr ? Array_Length(value.pRefArray) : 0;
}
}  // namespace detail

class Value : private RootedValue {
public:
    // ---- Construction ----
    // Undefined, the value a script sees for "nothing".
    Value() { raw.kind = VALUE_UNDEFINED; }
    Value(double number)
    {
        raw.val = number;
        raw.kind = VALUE_REAL;
    }
    Value(int number) : Value(static_cast<double>(number)) { }
    Value(bool truth)
    {
        raw.val = truth ? 1.0 : 0.0;
        raw.kind = VALUE_BOOL;
    }
    // A new string holding a copy of the text (up to its first NUL); a null text reads as "".
    Value(const char* text);
    Value(std::string_view text);
    Value(const std::string& text);

    // A copy with the runtime's copy semantics (counts taken).
    static Value From(const RValue& value) { return Value(value, CopyOf{}); }
    // Takes over what the value holds without touching counts; the value is left unset.
    static Value Adopt(RValue&& value)
    {
        Value adopted;
        adopted.TakeBits(value);
        adopted.KeepRooted();
        return adopted;
    }
    // The value a store makes, as a call makes its result: `store` receives a new undefined RValue
    // (payload 0, flags 0) and may store anything into it. It is a plain local, not the value's own,
    // so the value's root links never escape to the store and cost nothing when nothing collected
    // is stored; and it has no destructor, so handing its bits over needs no reset of it.
    template <typename Store>
    static Value StoredBy(Store&& store)
    {
        detail::UnreleasedValue slot;
        std::construct_at(&slot.value)->kind = VALUE_UNDEFINED;
        try {
            store(slot.value);
        } catch (...) {
            // A store that raised after storing: what it stored goes.
            slot.value.FreeOwned();
            throw;
        }
        Value stored;
        std::memcpy(static_cast<void*>(&stored.raw), &slot.value, sizeof(RValue));
        stored.KeepRooted();
        return stored;
    }
    // A new array holding copies of the elements, as the script's array literal makes it.
    static Value Array(std::initializer_list<Value> elements = {});
    // A new plain struct without members.
    static Value Struct();

    Value(const Value& other) : Value(other.raw, CopyOf{}) { }
    Value(Value&& other) noexcept
    {
        TakeBits(other.raw);
        if (other.IsRooted())
            Roots_Replace(&other, this);
    }
    ~Value()
    {
        if (IsRooted())
            Roots_Remove(this);
        ReleaseArrayInline();
    }

    // Assignments are for named values only: `v[i] = x` would store into a temporary copy.
    Value& operator=(const Value& other) &
    {
        raw = other.raw;
        KeepRooted();
        return *this;
    }
    Value& operator=(Value&& other) & noexcept
    {
        if (this == &other)
            return *this;
        raw.FreeOwned();
        std::memcpy(static_cast<void*>(&raw), &other.raw, sizeof(RValue));
        // A value that holds a collected object is always on the root list, so when neither value
        // is on it nothing collected moved: one test in the common case.
        if (IsRooted() || other.IsRooted()) [[unlikely]]
            RootAfterMove(other);
        // Unset last, so that for a temporary at the end of its life nothing needs to be written.
        ForgetBits(other.raw);
        return *this;
    }

    // ---- The runtime value ----
    const RValue& Raw() const { return raw; }
    // Stores through the reference are not seen here, so from now on until the next assignment the
    // value stays on the root list whatever it comes to hold.
    RValue& Raw()
    {
        if (!IsRooted())
            Roots_Add(this);
        return raw;
    }

    // ---- Conversions (reports through Error_Raise and 0, false or "" when they cannot convert) ----
    double Real() const { return detail::RealOf(raw); }
    int32_t Int() const { return detail::IntOf(raw); }
    int64_t Int64() const { return detail::Int64Of(raw); }
    bool Truthy() const { return detail::TruthyOf(raw); }
    explicit operator bool() const { return Truthy(); }
    // The text form: a string's own text, "3" for the real 3, "[ 1,2 ]" for an array.
    std::string Text() const;

    // ---- Compound arithmetic ----
    Value& operator+=(const Value& right) &;
    Value& operator-=(const Value& right) &;
    Value& operator*=(const Value& right) &;
    Value& operator/=(const Value& right) &;
    Value& operator++() &;
    Value& operator--() &;

    // ---- Arrays ----
    // Element `index` (converted as RValue::ToInt32 does); an index out of range or a value that is
    // not an array is reported and gives undefined or the value itself, as RValue::ArrayRead does.
    // The element is read where it lies (see Element): `Value row = grid[y];` keeps a copy.
    Element operator[](const Value& index) const;
    // Stores a copy of the element at `index`. A value that holds no array becomes a new array; a
    // shared array of another owner is copied first (copy-on-write); the array grows to include the
    // index. A negative index is reported and stores nothing.
    void SetAt(const Value& index, const Value& element) &;
    // The length of the held array; 0 for an array without elements and for any other value.
    int32_t ArrayLength() const { return detail::ArrayLengthOf(raw); }

    // ---- Members of structs and instances ----
    // The variable `name` of the struct held, or of the instance a number names (reports as compiled
    // reads do); a member that does not exist reads as unset.
    Value Member(const char* name) const;
    // The variable is set on the struct or instance the value names; the value itself does not change.
    void SetMember(const char* name, const Value& member) const;
    // The same for a name fixed in the code (krl::Field<"hp">), without a look-up of the name.
    template <FixedName Name>
    Value Member(FieldName<Name>) const
    {
        return MemberOnId(detail::VariableIdOf(VariableName<Name>()));
    }
    template <FixedName Name>
    void SetMember(FieldName<Name>, const Value& member) const
    {
        SetMemberOnId(detail::VariableIdOf(VariableName<Name>()), member);
    }

private:
    friend class Element;
    struct CopyOf { };
    Value(const RValue& value, CopyOf)
    {
        CopyBits(value);
        KeepRooted();
    }

    // A copy into a C++ value needs no write barrier: a value that holds a collected object is on
    // the root list, which the collector marks at every step of every collection. So an array is
    // taken inline (its count and default owner, as RValue's copy does), and every other owning
    // kind through RValue's copy; the destination holds nothing yet.
    void CopyBits(const RValue& source)
    {
        std::memcpy(static_cast<void*>(&raw), &source, sizeof(RValue));
        // One test for the numbers, the commonest copies.
        if (!raw.OwnsReference())
            return;
        if (raw.kind == VALUE_ARRAY && raw.pRefArray != nullptr) {
            Array_IncRef(raw.pRefArray);
            Array_SetDefaultOwner(raw.pRefArray);
        } else if (raw.kind != VALUE_OBJECT) {
            RValue::CopyOwnedPayload(&raw, &source);
        }
    }
    // The release of an array as RValue::Free does it, inline; the value is left unset, so its
    // RValue's own destructor finds nothing more to release.
    void ReleaseArrayInline()
    {
        if (raw.kind != VALUE_ARRAY)
            return;
        if (raw.pRefArray != nullptr) {
            Array_DecRef(raw.pRefArray);
            Array_SetDefaultOwner(raw.pRefArray);
        }
        raw.kind = VALUE_UNSET;
    }

    // The bits of the source, which is left unset without a release. Copied whole, as one move.
    void TakeBits(RValue& source)
    {
        std::memcpy(static_cast<void*>(&raw), &source, sizeof(RValue));
        ForgetBits(source);
    }
    // Unsets a value whose bits were taken, without a release.
    static void ForgetBits(RValue& source)
    {
        source.v64 = 0;
        source.flags = 0;
        source.kind = VALUE_UNSET;
    }
    // On the root list exactly while holding a collected object.
    void KeepRooted()
    {
        bool holds = HoldsCollected(raw);
        if (holds == IsRooted())
            return;
        if (holds)
            Roots_Add(this);
        else
            Roots_Remove(this);
    }
    // The root list after a move from other: other leaves it, this value is on it exactly while it
    // holds a collected object.
    [[gnu::noinline]] void RootAfterMove(Value& other)
    {
        if (other.IsRooted())
            Roots_Remove(&other);
        KeepRooted();
    }
    // SetAt's general store at a converted index.
    void StoreAt(int32_t at, const Value& element) &;
    // A write refused by RValue::ArrayElementForWrite that it did not report itself.
    void ReportRefusedWrite(int32_t index) const;

    Value MemberOnId(int id) const { return MemberOf(raw, id); }
    void SetMemberOnId(int id, const Value& member) const { SetMemberOf(raw, id, member); }
    static Value MemberOf(const RValue& target, int id);
    static void SetMemberOf(const RValue& target, int id, const Value& member);
};

// An element read where it lies in its array: what `v[i]` gives. Its members take it only as the
// temporary that the read made, so it is used within the expression that reads it, before anything
// can change the array; `grid[y][x]` and `a[i].Member(...)` then read through the inner container
// with no counted, rooted copy of it. Kept beyond the expression it becomes a Value, a copy:
// `Value row = grid[y];` (never keep the Element itself: `auto e = grid[y];`).
class Element {
public:
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Also for a const one, as generic code (the built-in wrappers' arguments) takes it.
    operator Value() const { return Value::From(*m_value); }
    Element operator[](const Value& index) &&;

    const RValue& Raw() && { return *m_value; }
    double Real() && { return detail::RealOf(*m_value); }
    int32_t Int() && { return detail::IntOf(*m_value); }
    int64_t Int64() && { return detail::Int64Of(*m_value); }
    bool Truthy() && { return detail::TruthyOf(*m_value); }
    explicit operator bool() && { return detail::TruthyOf(*m_value); }
    std::string Text() && { return Value::From(*m_value).Text(); }
    int32_t ArrayLength() && { return detail::ArrayLengthOf(*m_value); }

    Value Member(const char* name) &&;
    void SetMember(const char* name, const Value& member) &&;
    template <FixedName Name>
    Value Member(FieldName<Name>) &&
    {
        return Value::MemberOf(*m_value, detail::VariableIdOf(VariableName<Name>()));
    }
    template <FixedName Name>
    void SetMember(FieldName<Name>, const Value& member) &&
    {
        Value::SetMemberOf(*m_value, detail::VariableIdOf(VariableName<Name>()), member);
    }

private:
    friend class Value;
    // The element of the holder at the index, or the undefined value when the read found none.
    static Element Of(const RValue& holder, const Value& index);
    explicit Element(const RValue* value) : m_value(value) { }

    const RValue* m_value;
};

// ---- Inline fast paths ----

namespace detail {
inline bool BothReal(const Value& left, const Value& right)
{
    return left.Raw().kind == VALUE_REAL && right.Raw().kind == VALUE_REAL;
}
}  // namespace detail

// ---- Operands ----
// A number written in the code (`x - 1`, `top > 0`) is an operand as it stands: it is made a
// runtime value only on the general path, never a Value of its own (root links, five stores) on
// the way to the inline real case. Either side of an operator may be such a number.
namespace detail {
template <typename T>
concept Number = std::same_as<T, int> || std::same_as<T, double>;
template <typename Left, typename Right>
concept Operands = (std::same_as<Left, Value> || Number<Left>) && (std::same_as<Right, Value> || Number<Right>)
    && !(Number<Left> && Number<Right>);

inline const RValue& RawOf(const Value& value) { return value.Raw(); }
inline RValue RawOf(double number) { return RValue(number); }
inline bool IsReal(const Value& value) { return value.Raw().kind == VALUE_REAL; }
inline bool IsReal(double) { return true; }
inline double RealPayload(const Value& value) { return value.Raw().val; }
inline double RealPayload(double number) { return number; }
}  // namespace detail

// ---- Arithmetic ----

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline Value operator+(const Left& left, const Right& right)
{
    if (detail::IsReal(left) && detail::IsReal(right))
        return Value(detail::RealPayload(left) + detail::RealPayload(right));
    return Value::Adopt(detail::RawOf(left) + detail::RawOf(right));
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline Value operator-(const Left& left, const Right& right)
{
    if (detail::IsReal(left) && detail::IsReal(right))
        return Value(detail::RealPayload(left) - detail::RealPayload(right));
    return Value::Adopt(detail::RawOf(left) - detail::RawOf(right));
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline Value operator*(const Left& left, const Right& right)
{
    if (detail::IsReal(left) && detail::IsReal(right))
        return Value(detail::RealPayload(left) * detail::RealPayload(right));
    return Value::Adopt(detail::RawOf(left) * detail::RawOf(right));
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline Value operator/(const Left& left, const Right& right)
{
    if (detail::IsReal(left) && detail::IsReal(right))
        return Value(detail::RealPayload(left) / detail::RealPayload(right));
    return Value::Adopt(detail::RawOf(left) / detail::RawOf(right));
}

// What a Value's operators take that the templates do not (texts, elements, bools): as Values.
inline Value operator+(const Value& left, const Value& right) { return operator+<Value, Value>(left, right); }
inline Value operator-(const Value& left, const Value& right) { return operator-<Value, Value>(left, right); }
inline Value operator*(const Value& left, const Value& right) { return operator*<Value, Value>(left, right); }
inline Value operator/(const Value& left, const Value& right) { return operator/<Value, Value>(left, right); }

// A real or bool is negated in place (a bool stays a bool); every other kind is 0 - value.
inline Value operator-(const Value& value)
{
    uint32_t kind = value.Raw().kind;
    if (kind != VALUE_REAL && kind != VALUE_BOOL)
        return Value(0) - value;
    RValue negated = value.Raw();
    negated.val = -negated.val;
    return Value::Adopt(std::move(negated));
}

inline Value& Value::operator+=(const Value& right) &
{
    if (detail::BothReal(*this, right))
        raw.val += right.raw.val;
    else
        raw += right.raw;
    return *this;
}

inline Value& Value::operator-=(const Value& right) &
{
    if (detail::BothReal(*this, right))
        raw.val -= right.raw.val;
    else
        raw -= right.raw;
    return *this;
}

inline Value& Value::operator*=(const Value& right) &
{
    if (detail::BothReal(*this, right))
        raw.val *= right.raw.val;
    else
        raw *= right.raw;
    return *this;
}

inline Value& Value::operator/=(const Value& right) &
{
    if (detail::BothReal(*this, right))
        raw.val /= right.raw.val;
    else
        raw /= right.raw;
    return *this;
}

inline Value& Value::operator++() &
{
    if (raw.kind == VALUE_REAL)
        raw.val += 1.0;
    else
        ++raw;
    return *this;
}

inline Value& Value::operator--() &
{
    if (raw.kind == VALUE_REAL)
        raw.val -= 1.0;
    else
        --raw;
    return *this;
}

// The script's `mod`: whole reals by integer remainder, everything else through RValue::operator%.
inline Value Mod(const Value& left, const Value& right)
{
    double remainder;
    if (detail::BothReal(left, right) && Operator_RemainderOfWholeReals(left.Raw().val, right.Raw().val, &remainder))
        return Value(remainder);
    return Value::Adopt(left.Raw() % right.Raw());
}

// The script's `div`. The slow path converts with reports, checks the divisor and wraps the most
// negative quotient.
Value DivSlow(const Value& left, const Value& right);
inline Value Div(const Value& left, const Value& right)
{
    if (detail::BothReal(left, right)) {
        int64_t divisor = Real_ToInt64(right.Raw().val);
        if (divisor != 0 && divisor != -1)
            return Value(static_cast<double>(Real_ToInt64(left.Raw().val) / divisor));
    }
    return DivSlow(left, right);
}

// ---- Bit operators ----

inline Value operator&(const Value& left, const Value& right)
{
    return Value(static_cast<double>(left.Int64() & right.Int64()));
}

inline Value operator|(const Value& left, const Value& right)
{
    return Value(static_cast<double>(left.Int64() | right.Int64()));
}

inline Value operator^(const Value& left, const Value& right)
{
    return Value(static_cast<double>(left.Int64() ^ right.Int64()));
}

inline Value operator~(const Value& value) { return Value(static_cast<double>(~value.Int64())); }

inline Value operator<<(const Value& left, const Value& right)
{
    auto shifted = static_cast<uint64_t>(left.Int64()) << (right.Int64() & 63);
    return Value(static_cast<double>(static_cast<int64_t>(shifted)));
}

inline Value operator>>(const Value& left, const Value& right)
{
    return Value(static_cast<double>(left.Int64() >> (right.Int64() & 63)));
}

// ---- Comparisons ----

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator==(const Left& left, const Right& right)
{
    return Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, false) == 0;
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator!=(const Left& left, const Right& right)
{
    return Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, false) != 0;
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator<(const Left& left, const Right& right)
{
    return Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, true) == -1;
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator<=(const Left& left, const Right& right)
{
    int result = Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, true);
    return result == -1 || result == 0;
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator>(const Left& left, const Right& right)
{
    return Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, true) == 1;
}

template <typename Left, typename Right>
    requires detail::Operands<Left, Right>
inline bool operator>=(const Left& left, const Right& right)
{
    int result = Compare_Values(detail::RawOf(left), detail::RawOf(right), g_CompareEpsilon, true);
    return result == 0 || result == 1;
}

inline bool operator==(const Value& left, const Value& right) { return operator== <Value, Value>(left, right); }
inline bool operator!=(const Value& left, const Value& right) { return operator!= <Value, Value>(left, right); }
inline bool operator<(const Value& left, const Value& right) { return operator< <Value, Value>(left, right); }
inline bool operator<=(const Value& left, const Value& right) { return operator<= <Value, Value>(left, right); }
inline bool operator>(const Value& left, const Value& right) { return operator> <Value, Value>(left, right); }
inline bool operator>=(const Value& left, const Value& right) { return operator>= <Value, Value>(left, right); }

// ---- Array elements ----

inline Element Element::Of(const RValue& holder, const Value& index)
{
    // A read gives the array its default owner, as compiled reads do; the value itself is unchanged.
    const RValue* element = Array_ElementForRead(const_cast<RValue*>(&holder), index.Int());
    return Element(element != nullptr ? element : &detail::UNDEFINED);
}

inline Element Value::operator[](const Value& index) const { return Element::Of(raw, index); }

inline Element Element::operator[](const Value& index) && { return Of(*m_value, index); }

// Inline only the store into the block the array already has of an element that owns nothing (a
// number, a bool, undefined); everything else, copies and growth included, is StoreAt. Forced
// inline: a script with several stores otherwise gets it as a call per element.
[[gnu::always_inline]] inline void Value::SetAt(const Value& index, const Value& element) &
{
    int32_t at = index.Int();
    RValue* slot = element.raw.OwnsReference() ? nullptr : Array_ElementInPlace(&raw, at);
    if (slot == nullptr) {
        StoreAt(at, element);
        return;
    }
    // The value holds the same array as before, so its place on the root list is unchanged.
    *slot = element.raw;
}

}  // namespace krl
