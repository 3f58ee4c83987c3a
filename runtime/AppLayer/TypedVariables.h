#pragma once
// What KRL_CONTROLLER and KRL_INSTANCE make of a list of (name, kind): a class with a getter
// `name()` and a setter `set_name(value)` per variable, and a handle per variable,
// Class::Var::name, by which tables name variables:
//
//     constexpr AppController::Handle<krl::kind::Int> TILE = AppController::Var::chrTile;
//     g.get(TILE);                                 // as g.chrTile()
//     g.set(TILE, 12);                             // as g.set_chrTile(12)
//     constexpr krl::Variable<AppController> ANY = AppController::Var::zoom;  // any kind
//     g.value(ANY);                                // the variable's value, whatever its kind
//     g.set_value(ANY, krl::Value("text"));        // stored as it is, whatever the list's kind
//
// A misspelt name does not compile, and a handle of one class does not reach another's variables.
// A row may carry more columns for its list's own use (the editor's start values); they are not
// read here.
//
//   kind   get                       set
//   Real   double                    double
//   Int    int                       int, stored as a real (a script's whole number is a real too)
//   Bool   bool                      bool
//   Text   std::string               std::string_view
//   Array  Value; element i: Value   Value (an array; any other kind is reported and not stored);
//                                    element i: Value, with the runtime's copy-on-write
//   Any    Value                     Value
//
// A variable whose name is a C++ keyword is listed with a trailing underscore (AppLayer/VariableSpelling.h).
//
// The class derives from a base that gives, by the variable's position in the list, GetReal/SetReal,
// GetInt/SetInt, GetBool/SetBool, GetText/SetText, Get/Set (any value), SetArray and
// GetElement/SetElement.

namespace krl {

// The kinds of a list, as types: a typed handle carries one.
namespace kind {
struct Real { };
struct Int { };
struct Bool { };
struct Text { };
struct Array { };
struct Any { };
}  // namespace kind

// A variable of Owner's list, of any kind: its position in the list.
template <typename Owner>
struct Variable {
    int index;
};

// A variable of Owner's list with its kind, for typed access; it is also a Variable<Owner>.
template <typename Owner, typename Kind>
struct TypedVariable : Variable<Owner> {
};

}  // namespace krl

#define KRL_VARIABLES_INDEX_(name, K, ...) name,
// A list that names a variable only through its accessors leaves its handle unused.
#define KRL_VARIABLES_HANDLE_(name, K, ...)                                                                            \
    [[maybe_unused]] static constexpr ::krl::TypedVariable<Owner, ::krl::kind::K> name{{Index::name}};
#define KRL_VARIABLES_ACCESSORS_(name, K, ...) KRL_VARIABLES_##K##_(name)
#define KRL_VARIABLES_Real_(name)                                                                                      \
    double name() const { return GetReal(Index::name); }                                                               \
    void set_##name(double value) { SetReal(Index::name, value); }
#define KRL_VARIABLES_Int_(name)                                                                                       \
    int name() const { return GetInt(Index::name); }                                                                   \
    void set_##name(int value) { SetInt(Index::name, value); }
#define KRL_VARIABLES_Bool_(name)                                                                                      \
    bool name() const { return GetBool(Index::name); }                                                                 \
    void set_##name(bool value) { SetBool(Index::name, value); }
#define KRL_VARIABLES_Text_(name)                                                                                      \
    std::string name() const { return GetText(Index::name); }                                                          \
    void set_##name(std::string_view value) { SetText(Index::name, value); }
#define KRL_VARIABLES_Array_(name)                                                                                     \
    ::krl::Value name() const { return Get(Index::name); }                                                             \
    void set_##name(const ::krl::Value& value) { SetArray(Index::name, value); }                                       \
    ::krl::Value name(int index) const { return GetElement(Index::name, index); }                                      \
    void set_##name(int index, const ::krl::Value& value) { SetElement(Index::name, index, value); }
#define KRL_VARIABLES_Any_(name)                                                                                       \
    ::krl::Value name() const { return Get(Index::name); }                                                             \
    void set_##name(const ::krl::Value& value) { Set(Index::name, value); }

// The public part of the class: the positions, the handles, the accessors and the access by handle.
#define KRL_VARIABLES_(Class, LIST)                                                                                    \
    struct Index {                                                                                                     \
        enum : int { LIST(KRL_VARIABLES_INDEX_) };                                                                     \
    };                                                                                                                 \
    struct Var {                                                                                                       \
        using Owner = Class;                                                                                           \
        LIST(KRL_VARIABLES_HANDLE_)                                                                                    \
    };                                                                                                                 \
    template <typename Kind>                                                                                           \
    using Handle = ::krl::TypedVariable<Class, Kind>;                                                                  \
    LIST(KRL_VARIABLES_ACCESSORS_)                                                                                     \
    double get(Handle<::krl::kind::Real> v) const { return GetReal(v.index); }                                         \
    void set(Handle<::krl::kind::Real> v, double value) { SetReal(v.index, value); }                                   \
    int get(Handle<::krl::kind::Int> v) const { return GetInt(v.index); }                                              \
    void set(Handle<::krl::kind::Int> v, int value) { SetInt(v.index, value); }                                        \
    bool get(Handle<::krl::kind::Bool> v) const { return GetBool(v.index); }                                           \
    void set(Handle<::krl::kind::Bool> v, bool value) { SetBool(v.index, value); }                                     \
    std::string get(Handle<::krl::kind::Text> v) const { return GetText(v.index); }                                    \
    void set(Handle<::krl::kind::Text> v, std::string_view value) { SetText(v.index, value); }                         \
    ::krl::Value get(Handle<::krl::kind::Array> v) const { return Get(v.index); }                                      \
    void set(Handle<::krl::kind::Array> v, const ::krl::Value& value) { SetArray(v.index, value); }                    \
    ::krl::Value get(Handle<::krl::kind::Any> v) const { return Get(v.index); }                                        \
    void set(Handle<::krl::kind::Any> v, const ::krl::Value& value) { Set(v.index, value); }                           \
    ::krl::Value value(::krl::Variable<Class> v) const { return Get(v.index); }                                        \
    void set_value(::krl::Variable<Class> v, const ::krl::Value& value) { Set(v.index, value); }
