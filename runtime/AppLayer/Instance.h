#pragma once
// The variables of any object's instances, typed, from one list of (name, kind), in the form of
// KRL_CONTROLLER's (AppLayer/TypedVariables.h tells the kinds, the accessors and the handles):
//
//     #define FEEDBACK_LABEL_VARIABLES(X) X(spd, Real) X(lifetime, Int) X(mytext, Text)
//     KRL_INSTANCE(FeedbackLabel, FEEDBACK_LABEL_VARIABLES)
//
//     const FeedbackLabel label(krl::Self());  // or any value that names an instance
//     label.set_spd(label.spd() + 0.5);
//
// Each access is compiled code's read or write of another instance's variable (label.spd), by the
// id the loader gave the name: one name record per name (krl::VariableName, shared with
// krl::Field), so no access looks a name up once the loader has run. What a getter reads is
// converted as krl::Value converts it, and the runtime reports a missing instance or a variable
// never set.
//
// A view of an instance id finds the instance at its first access and keeps it for the next ones
// while no instance has left the runtime's id hash since (its count of removals) and the instance is
// not gone; anything else (a gone or missing instance, an object index, noone, a struct) goes the
// runtime's way at every access, as compiled code's access does.
//
// Main thread only, like the runtime's variables.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AppLayer/Names.h"
#include "AppLayer/TypedVariables.h"
#include "AppLayer/Value.h"
#include "AppLayer/VariableSpelling.h"

namespace krl {

// The running instance, as scripts hold it (its id); noone (-4) outside of any running definition.
Value Self();

class InstanceVariables {
protected:
    // The records are listed in the program before main runs (AppLayer/Names.h), in the list's order.
    InstanceVariables(const Value& instance, std::span<NameRecord* const> names) : m_instance(instance), m_names(names)
    {
    }

    // Numbers are converted with no Value made: an own variable that holds nothing counted where it
    // lies, any other from where the read left it.
    double GetReal(int variable) const;
    void SetReal(int variable, double number) { Set(variable, Value(number)); }
    int GetInt(int variable) const;
    void SetInt(int variable, int number) { Set(variable, Value(number)); }
    bool GetBool(int variable) const;
    void SetBool(int variable, bool truth) { Set(variable, Value(truth)); }
    std::string GetText(int variable) const { return Get(variable).Text(); }
    void SetText(int variable, std::string_view text) { Set(variable, Value(text)); }

    Value Get(int variable) const;
    void Set(int variable, const Value& value);
    // Arrays: the whole value must be an array; elements go through the runtime's element access.
    void SetArray(int variable, const Value& value);
    Value GetElement(int variable, int index) const;
    void SetElement(int variable, int index, const Value& value);

private:
    // Element `index` (or the whole value) into `out`, which holds nothing and is undefined: as
    // compiled code reads another instance's variable, reports included.
    void Read(int variable, int index, RValue& out) const;
    // The whole value read into a local RValue and converted there.
    template <typename Convert>
    auto ReadConverted(int variable, Convert convert) const;
    // The instance the view's id names while it is usable, else null.
    CInstance* Usable() const;

    const Value m_instance;
    std::span<NameRecord* const> m_names;
    mutable CInstance* m_found = nullptr;
    mutable uint64_t m_removals = 0;  // the id hash's removals when m_found was found
};

}  // namespace krl

#define KRL_INSTANCE_NAME_(name, K) &::krl::VariableName<::krl::SCRIPT_NAME<#name>>(),

// A view of one instance's variables: a getter `name()` and a setter `set_name(value)` for every
// (name, kind) of the list, and the handles Class::Var::name.
#define KRL_INSTANCE(Class, LIST)                                                                                      \
    class Class : public ::krl::InstanceVariables {                                                                    \
    public:                                                                                                            \
        explicit Class(const ::krl::Value& instance) : InstanceVariables(instance, Names()) { }                        \
        KRL_VARIABLES_(Class, LIST)                                                                                    \
                                                                                                                       \
    private:                                                                                                           \
        static std::span<NameRecord* const> Names()                                                                    \
        {                                                                                                              \
            static NameRecord* const names[] = {LIST(KRL_INSTANCE_NAME_)};                                             \
            return names;                                                                                              \
        }                                                                                                              \
    };
