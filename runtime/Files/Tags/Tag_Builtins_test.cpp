// The asset-tag built-ins: assets by name or by index and type, tag lists, and their errors.

#include "Files/Tags/Tag_Builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Tags/TagManager.h"
#include "Files/Value/Error.h"

using builtin_calls::Call;
using builtin_calls::Text;
using builtin_calls::TextsOf;

namespace {

constexpr double SPRITE_KIND = 1;

// The reporter set in SetUp is a lambda without captures, so it cannot reach the fixture's
// members; it collects the messages through this function instead.
std::vector<std::string>& Raised()
{
    static std::vector<std::string> raised;
    return raised;
}

RValue Real(double value) { return RValue(value); }

// Builds a script array that may mix strings and numbers, as the tag list reader has to cope with
// both.
RValue List(const std::vector<RValue>& values)
{
    RValue list;
    Array_CreateResult(list);
    for (const RValue& value : values)
        Array_Append(list, value);
    return list;
}

// Gives a test one real sprite, reachable by name and by index, with an empty manager. The
// previous error reporter is kept and put back, as it is shared beyond this test.
class TagBuiltinsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TagManager_Clear();
        Sprite_Init();
        sprite = Sprite_CreateEmpty();
        name = Sprite_GetName(sprite);
        Raised().clear();
        m_previous = Error_SetReporter([](const char* text) { Raised().push_back(text); });
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        Sprite_Free();
        TagManager_Clear();
    }

    int sprite = -1;
    std::string name;

private:
    ErrorReporter m_previous = nullptr;
};

TEST_F(TagBuiltinsTest, AnAssetByNameOrByIndexAndType)
{
    // The number 7 is skipped and the second "a" is not stored again, which leaves a, b.
    EXPECT_EQ(Call(F_AssetAddTags, {Text(name), List({Text("a"), Real(7), Text("b"), Text("a")})}).val, 1);
    EXPECT_EQ(TextsOf(Call(F_AssetGetTags, {Real(sprite), Real(SPRITE_KIND)})), (std::vector<std::string>{"a", "b"}));
    // The tag was added by name and is refused by index and type, so both forms lead to the same
    // key.
    EXPECT_EQ(Call(F_AssetAddTags, {Real(sprite), Text("a"), Real(SPRITE_KIND)}).val, 0);
    EXPECT_EQ(Call(F_AssetHasTags, {Text(name), List({Text("a"), Text("b")})}).val, 1);
    EXPECT_EQ(Call(F_AssetHasTags, {Text(name), List({Text("a"), Text("zzz")})}).val, 0);
    EXPECT_EQ(Call(F_AssetHasAnyTag, {Text(name), List({Text("zzz"), Text("b")})}).val, 1);
    EXPECT_EQ(Call(F_AssetRemoveTags, {Text(name), Text("a")}).val, 1);
    EXPECT_EQ(TextsOf(Call(F_AssetGetTags, {Text(name)})), std::vector<std::string>{"b"});
    EXPECT_EQ(Call(F_AssetClearTags, {Text(name)}).val, 1);
    EXPECT_TRUE(TextsOf(Call(F_AssetGetTags, {Text(name)})).empty());
    // Asking for an unknown asset is no error: the answer is 0 and the check below finds no
    // message.
    EXPECT_EQ(Call(F_AssetAddTags, {Text("no such asset"), Text("a")}).val, 0);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(TagBuiltinsTest, FindingAssetsByTag)
{
    Call(F_AssetAddTags, {Text(name), Text("enemy")});
    EXPECT_EQ(TextsOf(Call(F_TagGetAssets, {Text("enemy")})), std::vector<std::string>{name});
    const RValue ids = Call(F_TagGetAssetIds, {List({Text("enemy")}), Real(SPRITE_KIND)});
    ASSERT_EQ(ids.pRefArray->length, 1);
    // The id comes back without its kind, so it equals the plain sprite index.
    EXPECT_EQ(ids.pRefArray->items[0].val, sprite);
    // Same tag but another kind: the sprite is filtered out.
    EXPECT_EQ(Call(F_TagGetAssetIds, {Text("enemy"), Real(0)}).pRefArray->length, 0);
    // A deleted asset has no name to list.
    ASSERT_TRUE(Sprite_Delete(sprite));
    EXPECT_TRUE(TextsOf(Call(F_TagGetAssets, {Text("enemy")})).empty());
}

TEST_F(TagBuiltinsTest, WrongCountsMissingTypesAndBadListsAnswerTheDefault)
{
    // Four bad calls, three errors. The first lacks the tag list, the next two give an index
    // without a type, and the last passes a number as its tags, which goes to the debug console
    // and not to the error reporter.
    EXPECT_EQ(Call(F_AssetAddTags, {Text(name)}).val, 0);
    EXPECT_EQ(Call(F_AssetHasTags, {Real(sprite), Text("a")}).val, 0);
    EXPECT_TRUE(TextsOf(Call(F_AssetGetTags, {Real(sprite)})).empty());
    EXPECT_EQ(Call(F_AssetAddTags, {Text(name), Real(3)}).val, 0);
    const std::vector<std::string> expected = {"asset_add_tags() - wrong number of arguments",
        "asset_has_tag() - asset type argument is required", "asset_get_tags() - asset type argument is required"};
    EXPECT_EQ(Raised(), expected);
    // The call with the bad tag list never got as far as the manager.
    EXPECT_TRUE(TagManager_GetTags(sprite, 1).empty());
}

}  // namespace
