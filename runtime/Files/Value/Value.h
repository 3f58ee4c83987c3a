#pragma once
// RValue: the runtime's one script datum, 16 bytes.
//
//   bytes 0-7   payload: a double, int32 (low half), int64 or pointer, by kind
//   bytes 8-11  flags: attribute bits copied with the value (property flags; 8 on a ptr = owns it)
//   bytes 12-15 kind word: the kind in the low 24 bits; every kind test masks with KIND_MASK
//
// Ownership: string (1) and array (2) values hold one counted reference of their record; object
// values (6) hold a collected object without a count (the collector owns it, stores go through its
// write barrier). The owning test is bit (kind & 31) of 0x46, so unset (0xFFFFFF) owns nothing.
// A constructed value starts unset; "Init" operations treat the destination as raw memory, every
// other store releases what the destination owned first.
//
// Copies and assignments of values that own nothing are expanded inline; the owning paths stay out
// of line (CopyOwnedPayload, Assign).

#include <bit>
#include <cmath>
#include <cstdint>

struct RefCountedString;
struct RefDynamicArrayOfRValue;
class WZObjectBase;
class IBuffer;

enum RValueKind : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_OBJECT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_VEC44 = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_REF = 15,
    VALUE_UNSET = 0x00FFFFFF,
};

constexpr uint32_t KIND_MASK = 0x00FFFFFF;
constexpr uint32_t OWNING_KINDS_MASK = 0x46;
// Flag of a pointer value that owns the native object it points to; that object derives from
// CInstanceBase, whose virtual destructor RValue::Free calls.
constexpr uint32_t VALUE_FLAG_OWNS_POINTER = 8;
// Array index meaning "the whole variable", not an element.
constexpr int32_t ARRAY_INDEX_NONE = INT32_MIN;

struct RValue {
    union {
        double val;
        int32_t v32;
        int64_t v64;
        void* ptr;
        RefCountedString* pRefString;
        RefDynamicArrayOfRValue* pRefArray;
        WZObjectBase* pObj;
    };
    uint32_t flags;
    uint32_t kind;

    // ---- Construction and assignment ----
    RValue() : v64(0), flags(0), kind(VALUE_UNSET) { }
    RValue(int value) : val(value), flags(0), kind(VALUE_REAL) { }
    RValue(double value) : val(value), flags(0), kind(VALUE_REAL) { }
    RValue(bool value) : val(value ? 1.0 : 0.0), flags(0), kind(VALUE_BOOL) { }
    RValue(const RValue& other) : v64(other.v64), flags(other.flags), kind(other.kind)
    {
        if (OwnsReference())
            CopyOwnedPayload(this, &other);
    }
    ~RValue() { FreeOwned(); }

    // Neither side owning anything: a plain copy of the three fields; otherwise Assign.
    RValue& operator=(const RValue& other)
    {
        if (OwnsReference() || other.OwnsReference())
            return Assign(other);
        v64 = other.v64;
        flags = other.flags;
        kind = other.kind;
        return *this;
    }
    // The general copy-assign: keeps a source array alive across the release of the destination.
    RValue& Assign(const RValue& other);
    RValue& operator=(int value);
    RValue& operator=(double value);
    RValue& operator=(bool value);
    RValue& operator=(int64_t value);

    uint32_t Kind() const { return kind & KIND_MASK; }
    bool OwnsReference() const { return (OWNING_KINDS_MASK >> (kind & 31)) & 1; }

    static void CopyOwnedPayload(RValue* destination, const RValue* source);
    // Releases what the value owns; kind and flags are left for the caller to overwrite.
    void Free();
    void FreeOwned()
    {
        if (OwnsReference())
            Free();
    }

    // Releases what the value owned, then holds the object (flags cleared); the caller applies any
    // write barrier the store needs.
    static void SetObject(RValue* value, WZObjectBase* object)
    {
        value->FreeOwned();
        value->pObj = object;
        value->flags = 0;
        value->kind = VALUE_OBJECT;
    }

    // ---- Conversions (report through Error_Raise and give 0/false when they cannot convert) ----
    double ToReal() const;
    // Inline for a real; every other kind converts in ToInt32General.
    int32_t ToInt32() const;
    int32_t ToInt32General() const;
    int64_t ToInt64() const;
    bool ToBool() const;
    int64_t ToPtr() const;
    explicit operator double() const { return kind == VALUE_REAL ? val : ToReal(); }
    explicit operator int32_t() const { return ToInt32(); }
    explicit operator int64_t() const { return ToInt64(); }
    explicit operator bool() const { return ToBool(); }

    static const char* KindName(const RValue* value);
    // Non-zero exactly when the real's exponent bits are all ones (infinity or NaN).
    static int IsNonFinite(double value)
    {
        constexpr uint64_t exponentBits = 0x7FF0000000000000ull;
        return (std::bit_cast<uint64_t>(value) & exponentBits) == exponentBits;
    }
    uint32_t Hash() const;
    static const uint8_t* FromTypedOperand(RValue* destination, int operandType, const uint8_t* operand);
    static void Serialise(const RValue* value, IBuffer* buffer);
    // Releases what the value held, then reads one serialised value; undefined when the buffer runs out.
    static void Deserialise(RValue* value, IBuffer* buffer);

    // ---- Strings ----
    static RefCountedString* InitString(RValue* value, const char* text);
    static RefCountedString* SetString(RValue* value, const char* text);
    static RefCountedString* InitStaticString(RValue* value, const char* text);
    static RefCountedString* SetStringRecordCopy(RValue* value, const RefCountedString* record);
    static const char* GetText(const RValue* value);

    // ---- Text form ----
    static void AppendText(char** cursor, char** start, int* capacity, const RValue* value);

    // ---- Array access ----
    static RValue* ArrayElementForWrite(RValue* holder, int index);
    static RValue* ArrayWrite(RValue* holder, int index);
    static RValue* ArrayRead(RValue* value, int index);
    static RValue* ArrayElementAt(RValue* value, int index);

    // ---- Operators: compound forms change the value in place ----
    RValue& operator+=(const RValue& right);
    RValue& operator-=(const RValue& right);
    RValue& operator*=(const RValue& right);
    RValue& operator/=(const RValue& right);
    RValue& operator%=(const RValue& right);
    RValue& operator+=(int right);
    RValue& operator+=(double right);

    RValue operator+(const RValue& right) const;
    RValue operator-(const RValue& right) const;
    RValue operator*(const RValue& right) const;
    RValue operator/(const RValue& right) const;
    RValue operator%(const RValue& right) const;
    RValue operator+(int right) const;
    RValue operator-(int right) const;
    RValue operator-(double right) const;
    RValue operator*(int right) const;
    RValue operator/(double right) const;

    RValue& operator++();
    RValue& operator--();
    RValue operator++(int);
    RValue operator--(int);

    bool operator==(const RValue& right) const;
    bool operator==(int right) const;
    bool operator!=(const RValue& right) const;
    bool operator!=(int right) const;
    bool operator<(const RValue& right) const;
    bool operator<(int right) const;
    bool operator<(double right) const;
    bool operator<=(const RValue& right) const;
    bool operator<=(int right) const;
    bool operator>(const RValue& right) const;
    bool operator>(int right) const;
    bool operator>=(const RValue& right) const;
    bool operator>=(int right) const;
    // Double forms so that a real constant is never narrowed to the int forms.
    bool operator==(double right) const;
    bool operator!=(double right) const;
    bool operator<=(double right) const;
    bool operator>(double right) const;
    bool operator>=(double right) const;

    // The general comparison: 0 equal, -1 less, 1 greater or unequal, -2 incomparable.
    static int Compare(const RValue* left, const RValue* right, double epsilon, bool ordering);
};

static_assert(sizeof(RValue) == 16, "RValue is a 16-byte record");

// ---- Reals to integers, as the conversions of reals and bools do ----
// Truncation toward zero; NaN and values outside the range give INT32_MIN, as the processor's does.
// The range is tested in the code, not left to the processor's instruction: a compiler that knows the
// operand folds that instruction as a saturating cast (3e9 would give INT32_MAX).
inline int32_t Real_ToInt32(double number)
{
    // Exactly the reals whose truncation fits; the cast truncates, with no call to trunc.
    if (!(number > -2147483649.0 && number < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(number);
}

inline int32_t RValue::ToInt32() const { return kind == VALUE_REAL ? Real_ToInt32(val) : ToInt32General(); }

// Truncation toward zero; NaN gives 0, the infinities saturate, other values outside the range give
// INT64_MIN.
inline int64_t Real_ToInt64(double number)
{
    if (std::isnan(number))
        return 0;
    if (std::isinf(number))
        return number > 0 ? INT64_MAX : INT64_MIN;
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(number);
}

RValue operator+(int left, const RValue& right);
RValue operator*(int left, const RValue& right);
RValue operator*(double left, const RValue& right);

// The process-wide epsilon of real comparisons (1e-05 at start).
extern double g_CompareEpsilon;

// ---- Text form: cycle guard and the struct text ----
// The arrays and structs being written by the current text conversion, ordered by address.
int VisitedSet_Insert(const void* object);
bool VisitedSet_Contains(const void* object);
void VisitedSet_Remove(int position, const void* object);
