// Extension calls from compiled code against a direct C call of the same library procedure, and the
// binding of 100 package functions at start. Goals: a two-number call at most 60 ns above the
// direct call; binding 100 functions at most 5 ms.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <optional>
#include <string>
#include <vector>

#include "ExtensionChunk.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Sandbox.h"
#include "Files/Run/Run_Services.h"

namespace {

std::vector<uint8_t> PackageFile(int functions)
{
    gamedata::ExtensionPackage package;
    package.name = "bench";
    gamedata::ExtensionFile file;
    file.fileName = KRL_TEST_LIBRARY_FILE;
    for (int i = 0; i < functions; ++i) {
        gamedata::ExtensionFunction function;
        function.name = "f" + std::to_string(i);
        // The count in the external name and the length of the argument list below come from the
        // same 5 + i % 12 and must stay equal. For i = 13 both give 6: numbers_6_1 with six
        // numbers. The twelve names repeat, so 100 functions are 100 entries, f0 to f99, over 13
        // library procedures.
        function.externalName = i == 0 ? "add_two" : "numbers_" + std::to_string(5 + i % 12) + "_1";
        function.index = i;
        function.argumentTypes.assign(i == 0 ? 2 : 5 + i % 12, gamedata::ExtensionValueType::Number);
        file.functions.push_back(function);
    }
    package.files.push_back(file);
    gamedata::GameDataWriter writer;
    gamedata::AddExtensionChunk(writer, std::vector<std::optional<gamedata::ExtensionPackage>>{package});
    return writer.Write()->bytes;
}

void Bind(const std::vector<uint8_t>& bytes)
{
    // The scan reads the file set here, so this call comes first.
    GameData_SetFile(bytes.data(), bytes.size());
    GameData_PreScan();
}

void Prepare()
{
    // The initialiser of a static local runs once per process, so the first benchmark to call this
    // pays for the set-up, outside its timed loop. Bind comes last because it needs the console
    // and the folder in place.
    static const bool prepared = [] {
        Services_Install();
        DS_InitLock();
        // The test library's initialise function logs at every binding.
        static DummyConsole quiet;
        OutputConsole = &quiet;
        Sandbox_State().programFolder = KRL_TEST_LIBRARY_FOLDER;
        Bind(PackageFile(1));
        return true;
    }();
    (void)prepared;
}

void BM_DirectCall(benchmark::State& state)
{
    // The two names are joined with no separator, so the folder must end in one.
    void* library = dlopen((std::string(KRL_TEST_LIBRARY_FOLDER) + KRL_TEST_LIBRARY_FILE).c_str(), RTLD_NOW);
    auto* procedure = reinterpret_cast<double (*)(double, double)>(dlsym(library, "add_two"));
    double a = 1.5;
    double b = 2.5;
    for (auto _ : state) {
        // The compiler must take a and b as changed, so neither is folded into a constant.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(procedure(a, b));
    }
}
BENCHMARK(BM_DirectCall);

void BM_ExtensionCallFromCompiledCode(benchmark::State& state)
{
    Prepare();
    RValue a(1.5);
    RValue b(2.5);
    RValue* args[] = {&a, &b};
    RValue result;
    for (auto _ : state) {
        // The base index with nothing added is function 0, which PackageFile makes add_two for
        // every count.
        Extension_Call(nullptr, nullptr, result, 2, FUNCTION_INDEX_EXTENSION_BASE, args);
        benchmark::DoNotOptimize(result.val);
    }
}
BENCHMARK(BM_ExtensionCallFromCompiledCode);

void BM_BindHundredFunctions(benchmark::State& state)
{
    Prepare();
    const std::vector<uint8_t> bytes = PackageFile(100);
    for (auto _ : state) {
        // Unbinding first makes each pass bind from nothing; its cost is part of the measured
        // time, while building the bytes is not.
        DLL_FreeAll();
        Bind(bytes);
    }
}
BENCHMARK(BM_BindHundredFunctions)->Unit(benchmark::kMillisecond);

}  // namespace
