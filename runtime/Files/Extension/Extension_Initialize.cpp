/*
 * Runs the initialisation or finalisation function that each extension file names, walking the
 * packages in their stored order. Both entry points share one walk and differ only in the Stage
 * they pass. A script of the derived name takes precedence over the package's own function, which
 * is called through the DLL table and so needs the packages bound beforehand. The first failure
 * ends the walk and is returned as false.
 */
#include "Files/Extension/Extension_Initialize.h"

#include <string>

#include "Files/Base/GC.h"
#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Extension/Extension_Records.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Script/Script.h"
#include "Files/Value/Error.h"

namespace {

// What differs between the two stages: the record's field that holds the name, and the error
// raised when nothing has that name.
struct Stage {
    const char* ExtensionFileRecord::*name;
    void (*raiseMissing)(const char* name);
};

constexpr Stage INITIALISATION = {&ExtensionFileRecord::initialisationFunction,
    [](const char* name) { Error_Raise("Could not locate initialization function %s", name); }};
constexpr Stage FINALISATION = {&ExtensionFileRecord::finalisationFunction,
    [](const char* name) { Error_Raise("Could not locate finalization function %s", name); }};

// An instance for the call only, left to the collector afterwards when it runs.
class TemporaryInstance {
public:
    TemporaryInstance() : m_instance(new CInstance(0.0f, 0.0f, 0, g_Objects.internalObjectIndex, false))
    {
        // Rooted so that a collection during the call cannot free it.
        GC_AddRoot(m_instance);
    }
    ~TemporaryInstance()
    {
        // Once unrooted, the instance belongs to the collector if that is enabled; deleting it
        // here as well would free it twice.
        GC_RemoveRoot(m_instance);
        if (!g_GCEnabled)
            delete m_instance;
    }
    TemporaryInstance(const TemporaryInstance&) = delete;
    TemporaryInstance& operator=(const TemporaryInstance&) = delete;
    CInstance* Get() const { return m_instance; }

private:
    CInstance* m_instance;
};

bool RunFunction(const ExtensionPackageRecord& package, const char* name, const Stage& stage)
{
    TemporaryInstance instance;
    // For the name "boot" this looks up the script "krl_Script_boot".
    const int script = Script_FindByName(("krl_Script_" + std::string(name)).c_str());
    if (script >= 0) {
        RValue result;
        if (!Script_Call(script, instance.Get(), instance.Get(), 0, &result, nullptr)) {
            Error_Raise("Could not run script %s", name);
            return false;
        }
        return true;
    }
    const ExtensionFunctionRecord* function = Extension_FindFunctionIn(package, name);
    if (function == nullptr) {
        stage.raiseMissing(name);
        return false;
    }
    // Other binding kinds are not called here and count as success, as does any result of the
    // procedure.
    if (Extension_BindingKind(function->index) == 0) {
        RValue result;
        DLL_Call(instance.Get(), instance.Get(), Extension_BoundDllIndex(function->index), 0, nullptr, &result);
    }
    return true;
}

bool RunAll(const Stage& stage)
{
    for (const ExtensionPackageRecord& package : GameData_Extensions()) {
        for (const ExtensionFileRecord& file : package.files) {
            const char* name = file.*stage.name;
            // A null or empty name means that the file has no function for this stage.
            if (name != nullptr && name[0] != '\0' && !RunFunction(package, name, stage))
                return false;
        }
    }
    return true;
}

}  // namespace

bool Extension_Initialize() { return RunAll(INITIALISATION); }

bool Extension_Finalize() { return RunAll(FINALISATION); }
