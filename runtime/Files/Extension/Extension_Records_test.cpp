// The packages of the extension chunk: options decoded by their type, look-ups by name and index.

#include "Files/Extension/Extension_Records.h"

#include "Files/Extension/Extension_Fixture_test.h"

namespace {

using gamedata::ExtensionOptionType;
using gamedata::ExtensionPackage;

// Loads a table of four positions: "pack" at 0, nothing at 1, a second "pack" at 2 and "functions"
// at 3. The numbers in the tests below refer to these positions.
class ExtensionRecordsTest : public ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        ExtensionPackage first;
        first.name = "pack";
        // "flag" and "on" differ only in the case of the first letter, and "text" appears twice to
        // show which one wins.
        first.options = {{"flag", "true", ExtensionOptionType::Bool}, {"on", "True", ExtensionOptionType::Bool},
            {"number", "2.5abc", ExtensionOptionType::Number}, {"tenth", "0.1", ExtensionOptionType::Number},
            {"none", "abc", ExtensionOptionType::Number}, {"text", "hello", ExtensionOptionType::Text},
            {"text", "second", ExtensionOptionType::Text}};
        ExtensionPackage twin;
        // Has the name of the first package, so a search by name does not reach it; its option can
        // be read only through index 2.
        twin.name = "pack";
        twin.options = {{"only", "x", ExtensionOptionType::Text}};
        ExtensionPackage functions;
        functions.name = "functions";
        gamedata::ExtensionFile script;
        script.fileName = "functions.krl";
        // Twenty arguments are more than the sixteen types that a record keeps.
        script.functions.push_back(Function("many", 3, std::vector(20, gamedata::ExtensionValueType::Text)));
        script.functions.push_back(Function("negative", -1));
        functions.files.push_back(script);
        // The empty position in between must still count, or the later packages would move down by
        // one.
        LoadPackages({first, std::nullopt, twin, functions});
    }
};

TEST_F(ExtensionRecordsTest, OptionsDecodeByTheirType)
{
    struct Case {
        const char* option;
        uint32_t kind;
        double number;
        const char* text;
    };
    const Case cases[] = {
        {"flag", VALUE_BOOL, 0.0, nullptr},  // only "True" exactly is true
        {"on", VALUE_BOOL, 1.0, nullptr},
        {"number", VALUE_REAL, 2.5, nullptr},                       // the longest number at the start
        {"tenth", VALUE_REAL, static_cast<double>(0.1f), nullptr},  // single precision, widened
        {"none", VALUE_REAL, 0.0, nullptr},
        {"text", VALUE_STRING, 0.0, "hello"},  // the first of two equal names
        {"missing", VALUE_UNDEFINED, 0.0, nullptr},
    };
    // Finds position 0, so the options of the second "pack" play no part in the cases.
    const int package = Extension_FindPackage("pack");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.option);
        RValue value;
        Extension_GetOptionValue(package, entry.option, &value);
        // The kind is asserted first, because the text or the number may only be read from a value
        // of the right kind.
        ASSERT_EQ(value.Kind(), entry.kind);
        if (entry.text != nullptr) {
            EXPECT_EQ(Text(value), entry.text);
        } else if (entry.kind != VALUE_UNDEFINED) {
            EXPECT_EQ(value.val, entry.number);
        }
    }
    // Guards the "tenth" case: if the widened float equalled 0.1, that case could not tell single
    // from double precision.
    EXPECT_NE(static_cast<double>(0.1f), 0.1);
}

TEST_F(ExtensionRecordsTest, PackagesAreFoundByNameAndIndex)
{
    EXPECT_EQ(Extension_FindPackage("pack"), 0) << "equal names find the first";
    EXPECT_EQ(Extension_FindPackage("functions"), 3);
    EXPECT_EQ(Extension_FindPackage("Pack"), -1);
    EXPECT_EQ(Extension_FindPackage(nullptr), -1);
    EXPECT_EQ(Extension_PackageCount(), 4);
    struct Case {
        int package;
        int count;
    };
    // Position 0 has seven options and position 2 has one. Position 1 is empty, and -1 and 4 lie
    // just outside the table.
    for (const Case entry : {Case{0, 7}, Case{1, -1}, Case{2, 1}, Case{-1, -1}, Case{4, -1}}) {
        SCOPED_TRACE(entry.package);
        EXPECT_EQ(Extension_GetOptionCount(entry.package), entry.count);
    }
    EXPECT_STREQ(Extension_GetOptionName(0, 2), "number");
    // Index 7 is one past the last of the seven options.
    EXPECT_EQ(Extension_GetOptionName(0, 7), nullptr);
    RValue value;
    Extension_GetOptionValue(4, "only", &value);
    EXPECT_EQ(value.Kind(), VALUE_UNDEFINED);
}

TEST_F(ExtensionRecordsTest, FunctionsKeepSixteenArgumentTypesAndAreFoundByName)
{
    const ExtensionFunctionRecord* many = Extension_FindFunctionIn(*Extension_Package(3), "many");
    ASSERT_NE(many, nullptr);
    // The count stays at the declared 20, although fewer types are kept; the loop checks those
    // that are.
    EXPECT_EQ(many->argumentCount, 20);
    for (int type : many->argumentTypes)
        EXPECT_EQ(type, 1);
    // This 3 is the index given to the function in SetUp, not the position of its package.
    EXPECT_EQ(Extension_FindFunctionId("many"), 3);
    EXPECT_EQ(Extension_FindFunctionId("negative"), -1) << "a negative index is no function";
    EXPECT_EQ(Extension_FindFunctionId("unknown"), -1);
}

}  // namespace
