// Defining and calling library procedures: every call shape against the test library, the
// conversions, the refusals, and the packages' functions called by number.

#include "Files/Extension/Extension_Dll.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Extension/Extension_CallShapes.h"
#include "Files/Extension/Extension_Fixture_test.h"
#include "Files/Extension/Extension_Library.h"
#include "Files/Services/PlatformServices.h"

namespace {

namespace fs = std::filesystem;
using gamedata::ExtensionValueType;

// The arguments a shape is called with, and what the test library answers for them.
struct ShapeCall {
    // The procedure exported by the test library that has this shape.
    std::string name;
    // One DLL_KIND_* for each argument, in call order; its size becomes the argument count of the
    // definition.
    std::vector<int> kinds;
    bool textResult = false;
    std::vector<RValue> arguments;
    // The expected answer of a procedure with a number result. MakeShape works out both answers,
    // and textResult decides which one a test compares.
    double number = 0.0;
    std::string text;
};

// Bit i of mask makes argument i a text, otherwise a number. With count 2 and mask 2 the arguments
// are 1.5 and "bb", the name for a number result is "shape_211", the number 1 * 1.5 + 2 * 1002 =
// 2005.5 and the text "n1.5|tbb|". Weighting each argument by its position makes swapped arguments
// change the number.
ShapeCall MakeShape(int count, uint32_t mask, bool textResult)
{
    ShapeCall call;
    call.textResult = textResult;
    std::string code;
    for (int i = 0; i < count; ++i) {
        const bool text = ((mask >> i) & 1) != 0;
        // Inserting at the front puts the last argument's digit leftmost, so the name reads from
        // the last argument to the first, with the result's digit at the end.
        code.insert(code.begin(), text ? '2' : '1');
        call.kinds.push_back(text ? DLL_KIND_TEXT : DLL_KIND_NUMBER);
        char piece[64];
        if (text) {
            // Argument i is i + 1 copies of its own letter ("a", "bb", "ccc"), so both length and
            // content tell which position a text came from.
            const std::string value(static_cast<size_t>(i + 1), static_cast<char>('a' + i));
            call.arguments.emplace_back();
            RValue::SetString(&call.arguments.back(), value.c_str());
            call.number += (i + 1) * (1000.0 + value.size());
            call.text += "t" + value + "|";
        } else {
            // 1.5, 3.5, 5.5 and so on: halves are exact in a double, so the weighted sums can be
            // compared with EXPECT_EQ instead of a tolerance.
            const double value = 1.5 + 2 * i;
            call.arguments.emplace_back(value);
            call.number += (i + 1) * value;
            snprintf(piece, sizeof piece, "n%g|", value);
            call.text += piece;
        }
    }
    const char result = textResult ? '2' : '1';
    // Above the mixed limit there are only all-number shapes, so the name carries the count
    // instead of a digit per argument, as in "numbers_5_1".
    call.name = count <= EXTENSION_MOST_MIXED_ARGUMENTS ? "shape_" + code + result
                                                        : "numbers_" + std::to_string(count) + "_" + result;
    return call;
}

// With limits of 4 mixed and 16 number arguments this gives 1 + 2 + 4 + 8 + 16 = 31 mixed shapes
// and 12 longer ones for each result kind, 86 in all. The position in the list also serves as the
// function number in the package test.
std::vector<ShapeCall> AllShapes()
{
    std::vector<ShapeCall> shapes;
    for (const bool textResult : {false, true}) {
        for (int count = 0; count <= EXTENSION_MOST_MIXED_ARGUMENTS; ++count) {
            // Counts through every combination of kinds; for count 0 the single mask 0 yields the
            // shape without arguments.
            for (uint32_t mask = 0; mask < (1u << count); ++mask)
                shapes.push_back(MakeShape(count, mask, textResult));
        }
        for (int count = EXTENSION_MOST_MIXED_ARGUMENTS + 1; count <= EXTENSION_MOST_ARGUMENTS; ++count)
            shapes.push_back(MakeShape(count, 0, textResult));
    }
    return shapes;
}

// Adds to the fixture a direct call by table index and temporary program folders that are removed
// after the test.
class ExtensionDllTest : public ExtensionTest {
protected:
    // Takes the arguments by value because DLL_Call wants a writable, contiguous array; a braced
    // list at the call site is enough.
    static RValue Call(int index, std::vector<RValue> arguments)
    {
        RValue result;
        DLL_Call(nullptr, nullptr, index, static_cast<int>(arguments.size()), arguments.data(), &result);
        return result;
    }

    // A folder of its own as the program's folder, for library files that the test writes.
    fs::path OwnProgramFolder()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The path is the same for each call within one process, so a second call in a
        // test would empty the first folder.
        const fs::path folder = fs::temp_directory_path() / ("krl_extension_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The folder setting is kept with a trailing slash; the base TearDown clears it again.
        Sandbox_State().programFolder = folder.string() + "/";
        m_folders.push_back(folder);
        return folder;
    }

    void TearDown() override
    {
        for (const fs::path& folder : m_folders)
            fs::remove_all(folder);
        // The base class must still run: it empties the DLL table and the bindings and resets the
        // folders for the next test.
        ExtensionTest::TearDown();
    }

private:
    std::vector<fs::path> m_folders;
};

TEST_F(ExtensionDllTest, EveryCallShapePassesItsArgumentsInOrder)
{
    const std::vector<ShapeCall> shapes = AllShapes();
    // Ties this enumeration to the constant in the call-shape header: a shape added on one side
    // only stops the test here.
    ASSERT_EQ(shapes.size(), static_cast<size_t>(EXTENSION_CALL_SHAPES));
    for (const ShapeCall& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const int index = Define(shape.name.c_str(), shape.kinds, shape.textResult);
        ASSERT_GE(index, 0);
        const RValue result = Call(index, shape.arguments);
        if (shape.textResult) {
            EXPECT_EQ(Text(result), shape.text);
        } else {
            EXPECT_EQ(result.val, shape.number);
        }
    }
    // A successful definition or call logs nothing, so any line here points to a refusal or a
    // failed load.
    EXPECT_TRUE(consoles.Output().empty()) << ConsoleRecorder::Joined(consoles.Output());
}

// The same shapes and answers as the direct test, but defined by loading a package and called by
// function number, which also covers the binding and the offset from
// FUNCTION_INDEX_EXTENSION_BASE.
TEST_F(ExtensionDllTest, EveryCallShapeThroughItsFunctionNumber)
{
    const std::vector<ShapeCall> shapes = AllShapes();
    gamedata::ExtensionPackage package;
    package.name = "shapes";
    gamedata::ExtensionFile file;
    file.fileName = LIBRARY;
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::vector<ExtensionValueType> types;
        for (const int kind : shapes[i].kinds)
            types.push_back(kind == DLL_KIND_TEXT ? ExtensionValueType::Text : ExtensionValueType::Number);
        // The list position becomes the function's index, so the call loop below can reach shape i
        // as base + i.
        file.functions.push_back(Function(shapes[i].name.c_str(), static_cast<int32_t>(i), types,
            shapes[i].textResult ? ExtensionValueType::Text : ExtensionValueType::Number));
    }
    package.files.push_back(file);
    LoadPackages({package});
    // Compiled code reaches extension functions through the platform record, as start-up fills it.
    const PlatformServices saved = g_PlatformServices;
    // The record is global and is put back at the end of the test. The checks in between are
    // EXPECT, which carry on after a failure; an ASSERT there would return early and leave the
    // replacement in place for later tests.
    g_PlatformServices.callExtensionFunction
        = [](CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result) {
              Extension_CallByIndex(self, other, index, argc, args, result);
          };
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeCall& shape = shapes[i];
        SCOPED_TRACE(shape.name);
        std::vector<RValue> arguments = shape.arguments;
        // Extension_Call takes an array of pointers to values, unlike DLL_Call, which takes the
        // values in a row. The vector of arguments must not grow once these pointers are taken.
        std::vector<RValue*> pointers;
        for (RValue& argument : arguments)
            pointers.push_back(&argument);
        RValue result;
        Extension_Call(nullptr, nullptr, result, static_cast<int>(pointers.size()),
            FUNCTION_INDEX_EXTENSION_BASE + static_cast<int>(i), pointers.data());
        if (shape.textResult) {
            EXPECT_EQ(Text(result), shape.text);
        } else {
            EXPECT_EQ(result.val, shape.number);
        }
    }
    g_PlatformServices = saved;
}

TEST_F(ExtensionDllTest, ValuesOfTheOtherKindArriveEmpty)
{
    RValue text;
    RValue::SetString(&text, "abc");
    // A text declared as a number arrives as 0.0; a number declared as a text as a null pointer.
    EXPECT_EQ(Call(Define("shape_111", {0, 0}), {text, RValue(2.0)}).val, 4.0);
    // The library answers a null pointer with "(null)", which tells it apart from an empty text,
    // whose answer would be "t|".
    EXPECT_EQ(Text(Call(Define("shape_22", {1}, true), {RValue(5.0)})), "t(null)|");
    EXPECT_EQ(Call(Define("shape_11", {0}), {RValue()}).val, 0.0) << "undefined arrives as 0.0";
    const RValue empty = Call(Define("null_text", {}, true), {});
    // The result has to be a real string value even though the text is empty; the default result
    // of Call would not pass.
    EXPECT_EQ(empty.Kind(), VALUE_STRING);
    EXPECT_EQ(Text(empty), "");
}

// Runs as one sequence on two records of the same library: refused calls first, then the release
// of another library, then the release of their own. Later steps rely on the state that earlier
// ones leave.
TEST_F(ExtensionDllTest, CallsThatCannotBeMadeGiveZero)
{
    const int two = Define("shape_111", {0, 0});
    // Defined with no argument kinds, yet called below with one and with two arguments: the count
    // check applies to C procedures only.
    const int builtin = Define("builtin_sum", {});
    ASSERT_GE(two, 0);
    ASSERT_GE(builtin, 0);
    EXPECT_EQ(DLL_GetFunction(builtin)->nameForm, 2);
    // The expected answers fit 100 per argument plus the sum of the arguments: 200 + 1 + 2 = 203
    // here, and 100 + 1 = 101 further down.
    EXPECT_EQ(Call(builtin, {RValue(1.0), RValue(2.0)}).val, 203.0) << "the built-in form takes any count";
    struct Case {
        const char* what;
        int index;
        std::vector<RValue> arguments;
        bool extensionCallsOff;
    };
    // The "-ext" case has to stay last, because the check after the loop needs extensionCallsOff
    // still set.
    const Case cases[] = {
        {"three arguments to two", two, {RValue(1.0), RValue(2.0), RValue(3.0)}, false},
        {"an index outside the table", DLL_Count(), {}, false},
        {"index -1", -1, {}, false},
        {"\"-ext\"", two, {RValue(1.0), RValue(2.0)}, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        Options_State().extensionCallsOff = entry.extensionCallsOff;
        const RValue result = Call(entry.index, entry.arguments);
        EXPECT_EQ(result.Kind(), VALUE_REAL);
        EXPECT_EQ(result.val, 0.0);
    }
    EXPECT_EQ(Call(builtin, {RValue(1.0)}).val, 101.0) << "\"-ext\" leaves the built-in form alone";
    // Switched back on before the release checks, otherwise their zeros would come from "-ext" and
    // not from the released library.
    Options_State().extensionCallsOff = false;
    DLL_Free("other.so");
    EXPECT_EQ(Call(two, {RValue(1.0), RValue(2.0)}).val, 1.0 + 2 * 2.0) << "another library's release";
    // The name the procedure was defined with releases its library.
    DLL_Free(LIBRARY);
    EXPECT_EQ(Call(two, {RValue(1.0), RValue(2.0)}).val, 0.0) << "a released library";
    // Both records share the library's path, so one release clears the module of each, while the
    // records themselves stay readable.
    EXPECT_EQ(DLL_GetFunction(two)->module, nullptr);
    EXPECT_EQ(DLL_GetFunction(builtin)->module, nullptr);
}

// Only the record is inspected. It must not be called after the second definition, since its kinds
// no longer match what shape_111 takes: two numbers, with a number result.
TEST_F(ExtensionDllTest, RedefinitionFindsTheSameRecordWithNewKinds)
{
    const int first = Define("shape_111", {0, 0});
    const int again = Define("shape_111", {1, 0}, true);
    EXPECT_EQ(first, again);
    EXPECT_EQ(DLL_Count(), 1);
    EXPECT_EQ(DLL_GetFunction(first)->argumentKinds[0], DLL_KIND_TEXT);
    EXPECT_EQ(DLL_GetFunction(first)->resultKind, DLL_KIND_TEXT);
}

TEST_F(ExtensionDllTest, DefinitionsOutsideTheShapesAreRefusedWithTheirLines)
{
    // Seventeen arguments are one over the limit. The next line has an allowed count, but its
    // third argument is a text and five arguments must all be numbers.
    EXPECT_EQ(Define("numbers_16_1", std::vector(17, 0)), -1);
    EXPECT_EQ(Define("numbers_5_1", {0, 0, 1, 0, 0}), -1);
    // One text argument is a valid shape, so this definition gets as far as the lookup of the name
    // and fails there. That is why its line goes to the ordinary output, while the two shape
    // refusals go to the debug output.
    EXPECT_EQ(Define("not_exported", {1}), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "ERROR :: DLL_Define :: function numbers_16_1 has too many parameters (limit 16) - has 17\n"
        "ERROR :: DLL_Define :: function numbers_5_1 has more than 4 parameters and they are not all numbers\n");
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Output()),
        "Could not find function \"not_exported\" in \"" + std::string(KRL_TEST_LIBRARY_FOLDER) + LIBRARY
            + "\" with argument types [1].\n");
    // Refused definitions leave no record behind, so they use up no index.
    EXPECT_EQ(DLL_Count(), 0);
}

TEST_F(ExtensionDllTest, LibrariesLoadOnlyFromTheProgramsFolder)
{
    const fs::path built = fs::path(KRL_TEST_LIBRARY_FOLDER) / LIBRARY;
    const fs::path folder = OwnProgramFolder();
    const fs::path save = folder / "save";
    fs::create_directories(save);
    // Pointing the save area at a folder that holds a loadable library shows that the search for
    // libraries does not fall back to it.
    Sandbox_State().saveFolder = save.string() + "/";
    fs::copy_file(built, save / "placed.so");
    // Only the "lib" form of the name exists, so "variant.dll" must be cut to "variant" and then
    // tried as "libvariant.so".
    fs::copy_file(built, folder / "libvariant.so");
    // The link's target is a library that loads under other names, so a refusal can only come from
    // its being a link.
    fs::create_symlink(built, folder / "linked.so");
    struct Case {
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"placed.so", false},  // only the save area holds it
        {"linked.so", false},  // a link is not followed
        {"../libvariant.so", false},
        {"/lib/x86_64-linux-gnu/libc.so.6", false},
        {"variant.dll", true},  // found as "lib<name>.so"
        {"libvariant.so", true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(Define("shape_1", {}, false, entry.path) >= 0, entry.loads);
    }
    const std::string log = ConsoleRecorder::Joined(consoles.Output());
    EXPECT_NE(log.find("for function \"shape_1\" failed with error code 2 (\""), std::string::npos) << log;
    EXPECT_NE(log.find("File doesn't exist."), std::string::npos) << log;

    // A file outside the folder is refused unread: nothing of it reaches the log.
    const fs::path secret = folder.parent_path() / ("krl_outside_" + std::to_string(getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // definition tries the path.
    std::ofstream(secret) << "root:x:0:0";
    // Drops the lines of the cases above, so that the checks below see only this refusal.
    consoles.Output().clear();
    EXPECT_LT(Define("shape_1", {}, false, secret.c_str()), 0);
    const std::string refused = ConsoleRecorder::Joined(consoles.Output());
    EXPECT_NE(refused.find("only libraries in the program's folder are loaded\")\n"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("root"), std::string::npos) << refused;
    // The file lies beside the program folder, not in it, so TearDown would not remove it.
    fs::remove(secret);
}

TEST_F(ExtensionDllTest, DiagnosisNamesWhatIsWrongWithTheFile)
{
    const fs::path folder = OwnProgramFolder();
    // Writes a file into the program folder and returns its full path, ready for DLL_Diagnose.
    auto write = [&](const char* name, std::vector<uint8_t> bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (folder / name).string();
    };
    // Builds just enough of an ELF header to be diagnosed: the signature, the class (2 for 64-bit,
    // 1 for 32-bit), little-endian data and the machine type at offset 18, low byte first. Machine
    // 999 is 0x03E7 and is stored as E7 03.
    auto elf = [](uint8_t bits, uint16_t machine) {
        std::vector<uint8_t> bytes(200, 0);
        bytes[0] = 0x7F, bytes[1] = 'E', bytes[2] = 'L', bytes[3] = 'F';
        bytes[4] = bits == 64 ? 2 : 1;
        bytes[5] = 1;
        bytes[18] = static_cast<uint8_t>(machine), bytes[19] = static_cast<uint8_t>(machine >> 8);
        return bytes;
    };
    // 'M' and 'Z' are 0x4D and 0x5A; read as a little-endian number with two zero bytes after them
    // they give the 0x00005a4d of the message.
    std::vector<uint8_t> windows(200, 0);
    windows[0] = 'M', windows[1] = 'Z';
    fs::create_directories(folder / "folder.so");
    struct Case {
        std::string path;
        std::string diagnosis;
    };
    // The rows also fix the order of the checks: size comes before signature (small.so has neither
    // right), and machine type before word size (old32.so is wrong in both, x32.so only in the
    // second).
    const Case cases[] = {
        {(folder / "missing.so").string(), "File doesn't exist."},
        {(folder / "folder.so").string(), "Path points to a directory, not a file."},
        {write("empty.so", {}), "The file is empty."},
        {write("small.so", std::vector<uint8_t>(64, 0x7F)), "The file is too small to be a valid DLL."},
        {write("windows.so", windows),
            "The file is not a valid shared library (expected a 0x464c457f signature, got 0x00005a4d). Looks like "
            "a Windows binary (DLL)."},
        {write("old32.so", elf(32, 3)),
            "Machine type mismatch - library is type 3 (x86/I386), game is type 62 (x64/AMD64)."},
        {write("arm.so", elf(64, 183)),
            "Machine type mismatch - library is type 183 (ARM64), game is type 62 (x64/AMD64)."},
        {write("odd.so", elf(64, 999)),
            "Possible machine type mismatch - library is type 999 (Unknown), game is type 62 (x64/AMD64)."},
        {write("x32.so", elf(32, 62)), "The file is a 32-bit library, the game is 64-bit."},
        {write("fine.so", elf(64, 62)), ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(DLL_Diagnose(entry.path.c_str()), entry.diagnosis);
    }
    consoles.Clear();
    // The same diagnosis reached through a definition: the bare name resolves to the program
    // folder and the text is appended to the one logged line.
    EXPECT_EQ(Define("anything", {}, false, "old32.so"), -1);
    ASSERT_EQ(consoles.Output().size(), 1u);
    EXPECT_NE(consoles.Output()[0].find(". Machine type mismatch - library is type 3 (x86/I386)"), std::string::npos)
        << consoles.Output()[0];
}

TEST_F(ExtensionDllTest, PackageFunctionsAreCalledByNumber)
{
    gamedata::ExtensionPackage package;
    package.name = "test";
    gamedata::ExtensionFile file;
    file.fileName = LIBRARY;
    // The indexes 0, 2 and 3 leave a gap at 1, and the last function has no procedure in the
    // library; both are probed below.
    file.functions = {Function("shape_211", 0, {ExtensionValueType::Number, ExtensionValueType::Text}),
        Function("shape_2", 2, {}, ExtensionValueType::Text), Function("not_exported", 3)};
    package.files.push_back(file);
    gamedata::ExtensionPackage engine = package;
    // This owner is what keeps the copied package from being bound, so its function number 7 must
    // stay unknown.
    engine.owner = "WezoGames";
    engine.files[0].functions = {Function("shape_1", 7)};
    LoadPackages({package, engine});
    RValue args[2] = {RValue(2.0)};
    RValue::SetString(&args[1], "xy");
    RValue result;
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, FUNCTION_INDEX_EXTENSION_BASE, 2, args, &result));
    // 1 * 2.0 for the number plus 2 * (1000 + 2) for the two-letter text.
    EXPECT_EQ(result.val, 2.0 + 2 * 1002.0);
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, FUNCTION_INDEX_EXTENSION_BASE + 2, 0, nullptr, &result));
    EXPECT_EQ(Text(result), "");
    struct Case {
        const char* what;
        int index;
        bool called;
    };
    // The return value tells whether the index belongs to a package function, not whether a
    // procedure ran: index 3 failed to bind and still counts as called, with the result 0.
    for (const Case entry : {Case{"a gap in the indexes", 1, false}, Case{"a function that did not bind", 3, true},
             Case{"an engine maker's package is not bound", 7, false}, Case{"below the tables", -1, false}}) {
        SCOPED_TRACE(entry.what);
        // A value other than 0, so that the 0.0 checked below must have been written by the call.
        result = 5.0;
        EXPECT_EQ(Extension_CallByIndex(nullptr, nullptr, entry.index, 0, nullptr, &result), entry.called);
        if (entry.called) {
            EXPECT_EQ(result.val, 0.0);
        }
    }
}

TEST_F(ExtensionDllTest, AMissingLibraryIsDiagnosedOnceAndItsFunctionsGiveZero)
{
    gamedata::ExtensionPackage package;
    package.name = "clipboard";
    gamedata::ExtensionFile file;
    file.fileName = "missing_clipboard.so";
    file.functions = {Function("has_image", 0), Function("load_png", 1, {ExtensionValueType::Text}),
        Function("dump_png", 2, {ExtensionValueType::Text})};
    package.files.push_back(file);
    // The count runs on across tests, so only its difference is compared.
    const int diagnosesBefore = DLL_DiagnosisCount();
    LoadPackages({package});
    // Three functions and the initialise probe: each definition loads again and logs again.
    ASSERT_EQ(consoles.Output().size(), 4u) << ConsoleRecorder::Joined(consoles.Output());
    for (const std::string& line : consoles.Output()) {
        EXPECT_EQ(
            line.rfind("LoadLibraryW(\"" + std::string(KRL_TEST_LIBRARY_FOLDER) + "missing_clipboard.so\")", 0), 0u);
        EXPECT_NE(line.find("File doesn't exist.\n"), std::string::npos) << line;
    }
    // Four failed loads of one path share one diagnosis, because the path equals the last one
    // diagnosed.
    EXPECT_EQ(DLL_DiagnosisCount(), diagnosesBefore + 1);
    for (int index = 0; index < 3; ++index) {
        RValue result = 7.0;
        RValue argument;
        RValue::SetString(&argument, "/tmp/x.png");
        // has_image takes no arguments and the other two take one text, so each call has the
        // declared count and the 0 comes from the missing library.
        EXPECT_TRUE(Extension_CallByIndex(nullptr, nullptr, index, index == 0 ? 0 : 1, &argument, &result));
        EXPECT_EQ(result.val, 0.0);
        EXPECT_EQ(Extension_BoundDllIndex(index), -1);
    }
}

TEST_F(ExtensionDllTest, PreGraphicsListCallsTheFirstLibraryThatExists)
{
    // Names are separated by '|'. The missing library and the empty name between the bars are
    // passed over, and the third name is loaded and called with "abc".
    EXPECT_TRUE(Extension_PreGraphicsInit((std::string("missing.so||") + LIBRARY).c_str(), "shape_21", "abc"));
    EXPECT_FALSE(Extension_PreGraphicsInit((std::string(LIBRARY) + "|missing.so").c_str(), "not_exported", ""))
        << "the later names are not tried";
    // No name in the list loads, so the whole list is reported in a single debug line.
    EXPECT_FALSE(Extension_PreGraphicsInit("missing.so|sub/lib.so", "shape_21", ""));
    EXPECT_EQ(consoles.Debug().back(), "Failed to initialized extension, tried files: missing.so|sub/lib.so.\n");
    EXPECT_EQ(DLL_Count(), 0) << "such a library is not entered in the table";
}

}  // namespace
