#pragma once
// Test fixture of the extension binding: libraries load from the test library's folder (the test
// library is built beside the tests), consoles and errors are recorded, and the DLL table, the
// binding tables and the packages start and end empty. Packages are read from a game-data file
// built with the packer's writer.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ExtensionChunk.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"
#include "Files/Value/ErrorRecorder_test.h"

class ExtensionTest : public ErrorRecorder {
protected:
    static constexpr const char* LIBRARY = KRL_TEST_LIBRARY_FILE;

    void SetUp() override
    {
        ErrorRecorder::SetUp();
        DS_InitLock();
        Sandbox_State().programFolder = KRL_TEST_LIBRARY_FOLDER;
        Options_State().extensionCallsOff = false;
        DLL_FreeAll();
        Extension_ResetBindings();
    }

    void TearDown() override
    {
        // The test library's initialise function posts a map event whenever it is bound.
        Async_ProcessRequests([](int) {});
        DLL_FreeAll();
        Extension_ResetBindings();
        GameData_State().extensions.clear();
        Options_State().extensionCallsOff = false;
        Sandbox_State().programFolder.clear();
        Sandbox_State().saveFolder.clear();
        ErrorRecorder::TearDown();
    }

    static int Define(
        const char* name, const std::vector<int>& kinds, bool textResult = false, const char* library = LIBRARY)
    {
        return DLL_Define(library, name, 0, static_cast<int>(kinds.size()), kinds.data(), textResult);
    }

    // Reads the packages as the game-data reader does when it meets the chunk, binding included.
    static void LoadPackages(const std::vector<std::optional<gamedata::ExtensionPackage>>& packages)
    {
        gamedata::GameDataWriter writer;
        gamedata::AddExtensionChunk(writer, packages);
        const auto image = writer.Write();
        ASSERT_TRUE(image);
        GameData_SetFile(image->bytes.data(), image->bytes.size());
        ASSERT_TRUE(GameData_PreScan()) << GameData_FailureText();
    }

    static gamedata::ExtensionFunction Function(const char* name, int32_t index,
        std::vector<gamedata::ExtensionValueType> arguments = {},
        gamedata::ExtensionValueType result = gamedata::ExtensionValueType::Number)
    {
        gamedata::ExtensionFunction function;
        function.name = name;
        function.externalName = name;
        function.index = index;
        function.argumentTypes = std::move(arguments);
        function.returnType = result;
        return function;
    }

    static std::string Text(const RValue& value)
    {
        return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "?";
    }

    ConsoleRecorder consoles;
};
