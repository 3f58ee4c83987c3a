#include <cstring>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/String.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_DS_Common.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Support/Support_Base64.h"

namespace {

// The JSON module stands in: maps write a fixed text and every parse is recorded.
class DsSecureMapTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        DS_InitLock();
        Parsed().clear();
        g_DsMapToJSON = [](int map, char** text) {
            if (map != 3)
                return;
            MEM_FREE(*text);
            *text = String_Duplicate("{ \"a\": 1 }");
        };
        g_DsMapFromJSON = [](const char* json, int) {
            Parsed().push_back(json);
            return 12;
        };
    }

    void TearDown() override
    {
        g_DsMapToJSON = nullptr;
        g_DsMapFromJSON = nullptr;
        SandboxTestAreas::TearDown();
    }

    static std::vector<std::string>& Parsed()
    {
        static std::vector<std::string> parsed;
        return parsed;
    }

    static RValue Call(BuiltinFunction function, std::vector<RValue> args)
    {
        RValue result;
        result.kind = VALUE_UNDEFINED;
        function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    static RValue Text(const char* text)
    {
        RValue value;
        RValue::InitString(&value, text);
        return value;
    }

    std::string SavedFile(const char* name)
    {
        std::ifstream file(root + "/save/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(DsSecureMapTest, FileIsTheMachineTagThenTheBase64OfTheJsonWithItsZeroByte)
{
    EXPECT_EQ(Call(ds_map_secure_save, {RValue(3.0), Text("prefs.dat")}).val, 0.0);
    std::string saved = SavedFile("prefs.dat");
    ASSERT_GT(saved.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_TRUE(std::strchr("0123456789abcdef", saved[i]) != nullptr) << i;
    std::string json = "{ \"a\": 1 }";
    char encoded[64];
    Base64_EncodeToBuffer(json.c_str(), static_cast<int>(json.size()) + 1, encoded, sizeof encoded);
    EXPECT_EQ(saved.substr(80), encoded);

    EXPECT_EQ(Call(ds_map_secure_load, {Text("prefs.dat")}).val, 12.0);
    ASSERT_EQ(Parsed().size(), 1u);
    EXPECT_EQ(Parsed()[0], json);
}

TEST_F(DsSecureMapTest, NoMapSavesAnEmptyObjectAndForeignOrShortFilesDoNotLoad)
{
    Call(ds_map_secure_save, {RValue(-5.0), Text("empty.dat")});
    EXPECT_EQ(Call(ds_map_secure_load, {Text("empty.dat")}).val, 12.0);
    EXPECT_EQ(Parsed().back(), "{ }");

    std::string foreign = SavedFile("empty.dat");
    foreign[0] = foreign[0] == 'a' ? 'b' : 'a';
    std::ofstream(root + "/save/foreign.dat", std::ios::binary) << foreign;
    std::ofstream(root + "/save/short.dat", std::ios::binary) << "abc";
    EXPECT_EQ(Call(ds_map_secure_load, {Text("foreign.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load, {Text("short.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load, {Text("missing.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load_buffer, {RValue(99.0)}).val, -1.0);
    EXPECT_EQ(Parsed().size(), 1u);
}

}  // namespace
