#pragma once
// Each script and each piece of event code is defined once, with its body:
//
//     KRL_SCRIPT(EndWith) { krl::game_end(arg(0)); }   // "krl_Script_EndWith", C++ name EndWith
//     KRL_EVENT(ctrl, Step_0) { ... }                  // "krl_Object_ctrl_Step_0"
//     KRL_ROOM_CODE(first, Create) { ... }             // "krl_Room_first_Create"
//     KRL_GAME_END_CODE(log) { ... }                   // "krl_GameEnd_log"
//     KRL_GLOBAL_CODE(Handlers) { ... }                // "krl_GlobalCode_Handlers", a script asset's global code
//
// A script that other files call is declared by its name alone: KRL_DECLARE_SCRIPT(EndWith);
//
// The definition makes the function with the runtime's signature (script or event), runs the body
// inside a Frame (stack-trace frame starting at the definition's own line, array owner, context of
// AppLayer/Context.h) and lists the function in Program::Default(), from which the link record and
// the packer's code list are made. Use the macros at namespace scope. A script's C++ name is the
// script name, so one script calls another directly (krl::CallScript); event code is named after
// its internal name.
//
// Inside a script body: arg(i) is argument i as a krl::Value (undefined past the arguments given;
// assigning to it changes the script's own copy only, never the caller's value), argument_count()
// how many the caller gave, and `result` is the value the script returns (undefined unless the body
// sets it).

#include "AppLayer/Context.h"
#include "AppLayer/Program.h"
#include "AppLayer/Value.h"
#include "Compiled/ScriptArguments.h"

namespace krl {

// Argument `index` of the running script: a copy of its value, read as any Value is. An assignment
// stores into the script's own copy of the argument, which later reads of arg(index) see.
class Argument : public Value {
public:
    Argument(ScriptArguments& arguments, int index)
        : Value(From(arguments.Get(index))), m_arguments(arguments), m_index(index)
    {
    }
    Argument(const Argument&) = default;

    Argument& operator=(const Value& value)
    {
        m_arguments.Set(m_index, value.Raw());
        static_cast<Value&>(*this) = value;
        return *this;
    }
    Argument& operator=(const Argument& other) { return *this = static_cast<const Value&>(other); }

private:
    ScriptArguments& m_arguments;
    int m_index;
};

// The running script's result.
class Result {
public:
    explicit Result(RValue& value) : m_value(value) { }

    Result& operator=(const Value& value)
    {
        m_value = value.Raw();
        return *this;
    }

private:
    RValue& m_value;
};

// What a script body sees. The frame is made first and undone last, around the body's locals.
class ScriptBody {
public:
    ScriptBody(
        const char* name, unsigned line, CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)
        : m_frame(name, line, self, other, result), m_arguments(argc, argv), result(result)
    {
    }

protected:
    Argument arg(int index) { return Argument(m_arguments, index); }
    // How many arguments the caller gave, as the script language's argument_count.
    int argument_count() const { return m_arguments.Count(); }

private:
    Frame m_frame;
    ScriptArguments m_arguments;

protected:
    Result result;
};

class EventBody {
public:
    EventBody(const char* name, unsigned line, CInstance* self, CInstance* other) : m_frame(name, line, self, other) { }

private:
    Frame m_frame;
};

}  // namespace krl

// The runtime's script signature under the script's name: a declaration, and the head of the
// definition KRL_SCRIPT makes.
#define KRL_DECLARE_SCRIPT(Name)                                                                                       \
    RValue& Name(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)

#define KRL_SCRIPT(Name)                                                                                               \
    namespace {                                                                                                        \
    struct KrlBody_##Name final : ::krl::ScriptBody {                                                                  \
        using ScriptBody::ScriptBody;                                                                                  \
        void Run();                                                                                                    \
    };                                                                                                                 \
    }                                                                                                                  \
    KRL_DECLARE_SCRIPT(Name)                                                                                           \
    {                                                                                                                  \
        KrlBody_##Name("krl_Script_" #Name, __LINE__, self, other, result, argc, argv).Run();                          \
        return result;                                                                                                 \
    }                                                                                                                  \
    [[maybe_unused]] static const bool krl_Listed_##Name = (::krl::Program::Default().Script(#Name, Name), true);      \
    void KrlBody_##Name::Run()

// Event code: Function is its C++ name, InternalName its name in the link record and the game data.
#define KRL_EVENT_CODE_(Function, InternalName)                                                                        \
    namespace {                                                                                                        \
    struct Function##_Body final : ::krl::EventBody {                                                                  \
        using EventBody::EventBody;                                                                                    \
        void Run();                                                                                                    \
    };                                                                                                                 \
    }                                                                                                                  \
    void Function(CInstance* self, CInstance* other) { Function##_Body(InternalName, __LINE__, self, other).Run(); }   \
    [[maybe_unused]] static const bool Function##_Listed                                                               \
        = (::krl::Program::Default().Event(InternalName, Function), true);                                             \
    void Function##_Body::Run()

#define KRL_EVENT(Object, Event) KRL_EVENT_CODE_(krl_Object_##Object##_##Event, "krl_Object_" #Object "_" #Event)
#define KRL_ROOM_CODE(Room, Event) KRL_EVENT_CODE_(krl_Room_##Room##_##Event, "krl_Room_" #Room "_" #Event)
#define KRL_GAME_END_CODE(Name) KRL_EVENT_CODE_(krl_GameEnd_##Name, "krl_GameEnd_" #Name)
#define KRL_GLOBAL_CODE(Name) KRL_EVENT_CODE_(krl_GlobalCode_##Name, "krl_GlobalCode_" #Name)
