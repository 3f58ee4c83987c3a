#pragma once
// Test fixture: a private program folder, save folder, current directory and outside folder under
// a fresh temporary root (Sandbox_TemporaryRoot.h: in memory where the machine allows it, named after
// the test process and swept when that process is gone), installed as the process's sandbox areas
// for the length of one test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TemporaryRoot.h"

class SandboxTestAreas : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = Sandbox_MakeTemporaryRoot();
        ASSERT_FALSE(root.empty());
        for (const char* folder : {"program", "save", "work", "outside"})
            std::filesystem::create_directory(root + "/" + folder);
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(root + "/work");
        SandboxState& state = Sandbox_State();
        state.programFolder = root + "/program/";
        state.saveFolder = root + "/save/";
        state.workingDirectory = root + "/program/";
        state.sandboxOff = false;
    }

    void TearDown() override
    {
        std::filesystem::current_path(previousDirectory);
        SandboxState& state = Sandbox_State();
        for (AllowedPath** list : {&state.readList, &state.writeList}) {
            while (*list) {
                AllowedPath* next = (*list)->next;
                delete *list;
                *list = next;
            }
        }
        state = SandboxState{};
        std::filesystem::remove_all(root);
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::string root;
    std::filesystem::path previousDirectory;
};
