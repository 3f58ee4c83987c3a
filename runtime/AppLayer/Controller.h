#pragma once
// The controller instance's variables, typed, from one list of (name, kind):
//
//     #define APP_CONTROLLER_VARIABLES(X) X(chrTile, Int) X(modified, Bool) X(projectName, Text) X(undoSizes, Array)
//     KRL_CONTROLLER(AppController, APP_CONTROLLER_VARIABLES)
//     inline AppController g{"g"};  // the controller object's name in the game data
//
//     g.set_chrTile(g.chrTile() + 1);
//     g.set_modified(true);
//     g.set_undoSizes(3, 4096);  // element 3 of the array
//
// Each name is a real instance variable of the controller instance, read and written as compiled
// code does (by the controller's object index), so the variable has the kind its accessor gives it
// and the runtime's own messages report a failure. The kinds, their accessors and the handles that
// name the variables in tables are those of AppLayer/TypedVariables.h.
//
// A getter converts what the variable holds as the runtime converts it (a Real read of a string
// reports; an Int read truncates toward zero as the script language's int conversion does), so a
// value a script or the preferences file stored keeps working.
//
// Ids: one name record per variable, listed in the program's definitions list (Program::Default(),
// or the list a test gives), which the loader fills at every load.
// The binding takes the ids out of the records and leaves them -1, so a record that holds an id again
// tells it that the loader ran since: a new pass of the restart loop, whose instances are new too.
//
// Binding: the first live instance of the controller object, found by object name, with a pointer to
// each variable's value slot. Value slots never move for an object's life, so every access of a bound
// variable starts at its slot: a read of a real, an int or a bool, and a write of one over a value
// that holds nothing counted, inline; any other read or write through the runtime's access of that
// slot, which is what the access by object index comes to once it has found the instance and the
// variable. They do so only while the binding holds: no load since, the instance still the one the id
// hash gives for its id (so its memory is live: told by the hash's count of removals, the hash
// searched again only after one), still live and still of the controller object. Anything else goes
// the slow way through the runtime, which rebinds. The application makes one controller instance;
// a second one would be written by the slow way only.
//
// Main thread only, like the runtime's variables.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "AppLayer/Program.h"
#include "AppLayer/TypedVariables.h"
#include "AppLayer/Value.h"
#include "AppLayer/VariableSpelling.h"
#include "AppLayer/detail/ControllerRuntime.h"

namespace krl {

class Controller {
public:
    // The variables keep the list's order: accessors name them by their position. Their name records
    // join the program's list, which must not outlive the controller.
    Controller(const char* objectName, std::initializer_list<const char*> variableNames, Program& program);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    ~Controller();

protected:
    double GetReal(int variable) const
    {
        const RValue* value = Bound(variable);
        return value != nullptr && value->kind == VALUE_REAL ? value->val : ReadReal(variable);
    }
    void SetReal(int variable, double number) { SetNumber(variable, RValue(number)); }

    int GetInt(int variable) const
    {
        const RValue* value = Bound(variable);
        return value != nullptr && value->kind == VALUE_REAL ? Real_ToInt32(value->val) : ReadInt(variable);
    }
    void SetInt(int variable, int number) { SetNumber(variable, RValue(static_cast<double>(number))); }

    bool GetBool(int variable) const
    {
        const RValue* value = Bound(variable);
        return value != nullptr && value->kind == VALUE_BOOL ? value->val > 0.5 : ReadBool(variable);
    }
    void SetBool(int variable, bool truth) { SetNumber(variable, RValue(truth)); }

    std::string GetText(int variable) const;
    void SetText(int variable, std::string_view text) { Write(variable, ARRAY_INDEX_NONE, Value(text).Raw()); }

    Value Get(int variable) const { return GetElement(variable, ARRAY_INDEX_NONE); }
    void Set(int variable, const Value& value) { Write(variable, ARRAY_INDEX_NONE, value.Raw()); }
    // Arrays: the whole value must be an array; elements go through the runtime's element access.
    void SetArray(int variable, const Value& value);
    Value GetElement(int variable, int index) const;
    void SetElement(int variable, int index, const Value& value) { Write(variable, index, value.Raw()); }

private:
    struct Variable {
        NameRecord record;
        int32_t id;  // taken from the record at the last load; -1 before
    };

    // The variable's value slot while the binding holds, else null.
    RValue* Bound(int variable) const
    {
        RValue* value = m_slots[variable];
        return value != nullptr && BindingHolds() ? value : nullptr;
    }
    bool BindingHolds() const
    {
        return m_variables.front().record.id == VARIABLE_NOT_FOUND && g_Instances.ids.Removals() == m_removals
            && (m_instance->flags & INSTANCE_FLAGS_NOT_LIVE) == 0 && m_instance->object_index == m_objectIndex;
    }
    // A real or a bool: stored in the slot when the slot holds nothing counted (the runtime's store
    // would only overwrite it) and no managed-object check applies.
    void SetNumber(int variable, const RValue& number)
    {
        RValue* value = Bound(variable);
        if (value != nullptr && !value->OwnsReference() && !g_ManagedObjectChecks.enabled) {
            value->v64 = number.v64;
            value->flags = 0;
            value->kind = number.kind;
            return;
        }
        Write(variable, ARRAY_INDEX_NONE, number);
    }

    // ---- The slow way: the runtime's access by object index, then a fresh binding ----
    // A failed read has been reported; the getters then answer 0, false, "" or undefined.
    bool Read(int variable, int arrayIndex, RValue* out) const;
    double ReadReal(int variable) const;
    int ReadInt(int variable) const;
    bool ReadBool(int variable) const;
    void Write(int variable, int arrayIndex, const RValue& value);
    // Takes the ids of a new load, finds the instance, and points the variable's slot at its value.
    // False, after a report, when the variable cannot be reached by id yet.
    bool Rebind(int variable) const;
    void Unbind() const;
    // After a removal from the id hash: whether the hash still gives the instance for its id.
    void CheckInstanceStillHeld() const;

    const char* m_objectName;
    mutable std::vector<Variable> m_variables;  // never resized: the program's list points at the records
    mutable std::vector<RValue*> m_slots;
    mutable int32_t m_objectIndex = -1;
    mutable CInstance* m_instance = nullptr;
    mutable int32_t m_instanceId = -1;
    mutable uint64_t m_removals = 0;  // the id hash's removals when the instance was last seen in it
};

}  // namespace krl

// ---- The accessor class of a list ----

#define KRL_CONTROLLER_NAME_(name, K, ...) ::krl::SCRIPT_NAME<#name>.text,

// A class with a getter `name()` and a setter `set_name(value)` for every (name, kind) of the list,
// and the handles Class::Var::name (AppLayer/TypedVariables.h).
#define KRL_CONTROLLER(Class, LIST)                                                                                    \
    class Class : public ::krl::Controller {                                                                           \
    public:                                                                                                            \
        explicit Class(const char* objectName, ::krl::Program& program = ::krl::Program::Default())                    \
            : Controller(objectName, {LIST(KRL_CONTROLLER_NAME_)}, program)                                            \
        {                                                                                                              \
        }                                                                                                              \
        KRL_VARIABLES_(Class, LIST)                                                                                    \
    };
