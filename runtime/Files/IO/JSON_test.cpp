/*
 * Drives the JSON built-ins from the outside: values go out through json_stringify and
 * json_encode, come back through json_parse and json_decode, and the results are compared as text,
 * as structs or as entries of the map and list tables. The fixture sets up the state these calls
 * share, the data structure tables and the services table, and takes it down after each test.
 * Decoded maps are reached by id through g_DsMaps, so they stay readable until teardown. Layout
 * and duplicate names are checked against json-c's own printing instead of fixed text alone.
 */
#include "Files/IO/JSON.h"

#include <json-c/json.h>

#include <cmath>

#include "Files/Base/Object.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/IO/File_TestCalls_test.h"
#include "Files/IO/JSON_Builtins.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/TextBuilder.h"

namespace {

class JsonTest : public FileBuiltinsTest {
protected:
    void SetUp() override
    {
        FileBuiltinsTest::SetUp();
        DS_InitLock();
        g_ObjectServices.jsonFromValue = JSON_FromValue;
    }
    void TearDown() override
    {
        // Resets the whole services table, so the converter installed in SetUp does not reach a
        // later test.
        g_ObjectServices = ObjectServices{};
        DS_FreeAll();
        FileBuiltinsTest::TearDown();
    }

    static std::string Stringify(const RValue& value) { return TextOf(Call(F_JsonStringify, {value})); }

    static RValue Parse(const std::string& text) { return Call(F_JsonParse, {Text(text)}); }

    // Returns a reference into the map table, or to a shared empty map when the id names none. A
    // failed decode then shows as a missing member, not as a null dereference.
    static const CDS_Map& Decoded(const RValue& argument)
    {
        const int id = static_cast<int>(Number(Call(F_JsonDecode, {argument})));
        static CDS_Map empty;
        return g_DsMaps.Get(id) != nullptr ? *g_DsMaps.Get(id) : empty;
    }

    // Points into the map's own node, so it is valid only while that entry exists; null when the
    // key is absent.
    static const RValue* Member(const CDS_Map& map, const char* name)
    {
        const RValue key = Text(name);
        const DsMapNode* node = map.Find(&key);
        return node != nullptr ? &node->value : nullptr;
    }
};

// Assigns from int64_t so that the value has the kind VALUE_INT64 and the writer chooses its form
// by range.
RValue Int64(int64_t number)
{
    RValue value;
    value = number;
    return value;
}

}  // namespace

TEST_F(JsonTest, ValuesJsonCannotHoldTravelAsMarkers)
{
    struct Case {
        RValue value;
        const char* json;
    };
    // 2147483646 is JSON_INT_HIGHEST and stays an integer; one more becomes a real. 2^40 is also
    // past the range but exact as a double, so it gets ".0". 2^60 + 1 needs 61 bits, more than a
    // double's 53, so it travels as hex between the int64 markers.
    const Case cases[] = {
        {RValue(std::nan("")), "\"@@nan$$\""},
        {RValue(HUGE_VAL), "\"@@infinity$$\""},
        {RValue(-HUGE_VAL), "\"@@-infinity$$\""},
        {Int64(int64_t{1} << 40), "1099511627776.0"},
        {Int64((int64_t{1} << 60) + 1), "\"@i64@1000000000000001$i64$\""},
        {Int64(2147483647), "2147483647.0"},
        {Int64(2147483646), "2147483646"},
        {RValue(0.1), "0.1"},
        {RValue(true), "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stringify(c.value), c.json);

    EXPECT_TRUE(std::isnan(Number(Parse("\"@@nan$$\""))));
    const RValue big = Parse("\"@i64@1000000000000001$i64$\"");
    ASSERT_EQ(big.Kind(), VALUE_INT64);
    EXPECT_EQ(big.v64, (int64_t{1} << 60) + 1);
    EXPECT_EQ(Number(Parse("8589934593")), 8589934593.0) << "integers past 32 bits are read whole";
    EXPECT_EQ(TextOf(Parse("\"@i64@xyz0000000$i64$\"")), "@i64@xyz0000000$i64$") << "not hex: a plain string";
}

TEST_F(JsonTest, ParseGivesStructsAndArraysAndRaisesOnBadText)
{
    const RValue parsed = Parse("{\"a\": [1, \"two\", null], \"b\": {\"c\": false}}");
    ASSERT_EQ(parsed.Kind(), VALUE_OBJECT);
    EXPECT_STREQ(parsed.pObj->classText, "___struct___");
    // The round trip keeps the structure but not the kinds: 1 returns as 1.0 and false as 0.0.
    EXPECT_EQ(Stringify(parsed), "{\"a\":[1.0,\"two\",null],\"b\":{\"c\":0.0}}");
    EXPECT_EQ(Parse("").Kind(), VALUE_UNDEFINED);
    Parse("{\"a\": ");
    Parse("[1] trailing");
    Call(F_JsonParse, {RValue(1.0)});
    Call(F_JsonStringify);
    // Four errors for the last four calls, in call order: the empty text parsed before them gave
    // undefined without raising one.
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"JSON parse error", "JSON parse error", "json_parse : expects a string argument",
            "json_stringify expects a parameter"}));
}

TEST_F(JsonTest, DecodeWrapsWhatIsNotAnObjectUnderDefault)
{
    const RValue* array = Member(Decoded(Text("  [1,2] ")), "default");
    ASSERT_NE(array, nullptr);
    ASSERT_TRUE(array->kind & DS_MARK_LIST);
    EXPECT_EQ(g_DsLists.Get(static_cast<int>(array->val))->count, 2);

    struct Case {
        RValue argument;
        const char* expected;
    };
    // The fourth text would close its string and add a member "b" if it were pasted unescaped
    // between quotes; a size of 1 rules that out.
    const Case cases[] = {
        {Text("word"), "word"},
        {RValue(3.0), "3.00"},
        {Text("{\"a\": "), "{\"a\": "},
        {Text("a\", \"b\": \"c"), "a\", \"b\": \"c"},
        {Text("{ \"a\": 1 } }"), "{ \"a\": 1 } }"},
    };
    for (const Case& c : cases) {
        const CDS_Map& map = Decoded(c.argument);
        EXPECT_EQ(map.Size(), 1) << c.expected << ": nothing is injected beside the text";
        const RValue* member = Member(map, "default");
        ASSERT_NE(member, nullptr) << c.expected;
        EXPECT_EQ(TextOf(*member), c.expected);
    }
    EXPECT_EQ(Number(Call(F_JsonDecode, {Text("")})), -1.0);

    // Between braces, but a comment hides the closing one: what parses is no object, and is wrapped.
    const CDS_Map& commented = Decoded(Text("{\"a\": [1, {\"b\": null}]//}"));
    EXPECT_EQ(commented.Size(), 1);
    EXPECT_NE(Member(commented, "default"), nullptr);

    // The text starts with a UTF-8 byte order mark, which must not stop it from being taken as an
    // object. A null becomes a VALUE_PTR as a map member but undefined as a list item.
    const CDS_Map& object = Decoded(Text("\xEF\xBB\xBF{\"n\": null, \"big\": 8589934592, \"l\": [null]}"));
    EXPECT_EQ(Member(object, "n")->Kind(), VALUE_PTR);
    EXPECT_EQ(Member(object, "big")->val, 8589934592.0);
    EXPECT_EQ(g_DsLists.Get(static_cast<int>(Member(object, "l")->val))->items[0].Kind(), VALUE_UNDEFINED);
}

TEST_F(JsonTest, EncodeWritesNestedContainersAndNullWhereAMapContainsItself)
{
    auto* map = new CDS_Map;
    const int id = g_DsMaps.Add(map);
    RValue self(static_cast<double>(id));
    self.kind |= DS_MARK_MAP;
    RValue selfKey = Text("self");
    map->Add(&selfKey, &self);
    RValue numberKey(5.0);
    RValue word = Text("x");
    map->Add(&numberKey, &word);
    // The real key 5.0 sends the map through MapWithNamesMerged, which names it "5". On reaching
    // "self" the guard finds the same map already being written and gives null.
    EXPECT_EQ(TextOf(Call(F_JsonEncode, {RValue(static_cast<double>(id))})), "{\"5\":\"x\",\"self\":null}");
    EXPECT_EQ(TextOf(Call(F_JsonEncode, {RValue(99.0)})), "");

    // Must start as null, because DsMap_ToJSON frees the old text before storing its own.
    char* spaced = nullptr;
    DsMap_ToJSON(id, &spaced);
    EXPECT_STREQ(spaced, "{ \"5\": \"x\", \"self\": null }");
    MemoryManager_Free(spaced);
    // The map was marked as its own member: the map table owns the one map all the same.
    map->Delete(&selfKey);
}

// json-c reads back a text it could have written, and printing what it read gives that text again:
// the writer lays maps, lists, arrays, structs and strings out as json-c lays out its own objects.
TEST_F(JsonTest, WrittenTextIsLaidOutAsJsonCLaysItOut)
{
    const int id = static_cast<int>(Number(Call(F_JsonDecode,
        {Text("{\"list\": [{}, [], 1.5, \"x\", null, {\"deep\": [[]]}], \"empty\": {}, "
              "\"esc\\/\\\"\\\\\": \"\\u0001\\u001f\\b\\f\\n\\r\\t\\u007f\\u00e9\"}")})));
    CDS_Map* map = g_DsMaps.Get(id);
    ASSERT_NE(map, nullptr);
    // Decoding yields only maps and lists, so a parsed struct is added to bring the struct and
    // array writers in as well.
    RValue structKey = Text("struct");
    RValue parsed = Parse("{\"a\": [1, {\"b\": []}, {}], \"s\": \"t\"}");
    map->Add(&structKey, &parsed);

    for (const int flags : {JSON_C_TO_STRING_PLAIN, JSON_C_TO_STRING_SPACED, JSON_C_TO_STRING_PRETTY}) {
        json_object* object = JSON_FromMap(id);
        // Copied at once: the printed text belongs to the json-c object and goes with it at
        // json_object_put.
        const std::string written = json_object_to_json_string_ext(object, flags);
        json_object_put(object);
        // The reread tree is made of json-c's own objects, so printing it does not use the Writer.
        json_object* reread = json_tokener_parse(written.c_str());
        ASSERT_NE(reread, nullptr) << written;
        EXPECT_EQ(json_object_to_json_string_ext(reread, flags), written);
        json_object_put(reread);
    }
    // An empty container still breaks the line after its opening bracket in the pretty form, so
    // "b" closes on a line of its own, at level 3 with six spaces.
    EXPECT_EQ(TextOf(Call(F_JsonStringify, {parsed, RValue(true)})),
        "{\n  \"a\":[\n    1.0,\n    {\n      \"b\":[\n      ]\n    },\n    {\n    }\n  ],\n  \"s\":\"t\"\n}");
}

TEST_F(JsonTest, KeysPrintingAsOneNameMakeOneMemberWithTheLaterValue)
{
    auto* map = new CDS_Map;
    const int id = g_DsMaps.Add(map);
    // The string "1" and the real 1.0 are different keys with one printed name, so five keys give
    // three members.
    const RValue keys[] = {Text("1"), RValue(1.0), Text("2"), RValue(2.0), Text("3")};
    for (const RValue& key : keys) {
        // Each value is its key's JSON text, "1" with quotes or 1.0 without, which shows which key
        // of a pair won.
        RValue value = Text(TextOf(Call(F_JsonStringify, {key})));
        map->Add(&key, &value);
    }
    // A JSON object of json-c's, filled in the map's order, keeps the first place and the last value.
    json_object* expected = json_object_new_object();
    for (const DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
        TextBuilder name;
        name.AppendValue(node->key);
        json_object_object_add(expected, name.Text(), json_object_new_string(RValue::GetText(&node->value)));
    }
    EXPECT_EQ(json_object_object_length(expected), 3);
    EXPECT_EQ(TextOf(Call(F_JsonEncode, {RValue(static_cast<double>(id))})),
        json_object_to_json_string_ext(expected, JSON_C_TO_STRING_PLAIN));
    json_object_put(expected);
}

TEST_F(JsonTest, NumbersPastSixtyFourBitsAreRealsAndCutNumbersDoNotParse)
{
    // "huge" and "low" lie outside 64 bits, so JSON_CheckNumbers appends ".0" and they are read as
    // reals; "low" is just one below the smallest int64. "top" is the largest int64 and passes
    // unchanged.
    const CDS_Map& object = Decoded(Text("{\"huge\": 123456789012345678901234567890, \"low\": -9223372036854775809, "
                                         "\"top\": 9223372036854775807, \"in\": \"99999999999999999999\", "
                                         "\"zeros\": [-0, 0.5e-3, 1E+2]}"));
    ASSERT_NE(Member(object, "huge"), nullptr);
    EXPECT_EQ(Member(object, "huge")->val, 123456789012345678901234567890.0);
    EXPECT_EQ(Member(object, "low")->val, -9223372036854775809.0);
    EXPECT_EQ(Member(object, "top")->val, 9223372036854775807.0);
    EXPECT_EQ(TextOf(*Member(object, "in")), "99999999999999999999") << "a string stays as it is";
    EXPECT_EQ(Stringify(Parse("[12345678901234567890123]")), "[1.2345678901234568e+22]");

    // Each lacks digits where IsWellFormed needs them: after the exponent, after the point, after
    // the exponent's sign, and before the point.
    for (const char* cut : {"0.1e", "[1.]", "{\"a\": 2e+}", "[-.5]"}) {
        Parse(cut);
        EXPECT_EQ(Errors().size(), 1u) << cut;
        // Cleared before decoding, so the next round counts from zero and would also notice an
        // error raised by this decode.
        Errors().clear();
        EXPECT_EQ(Member(Decoded(Text(cut)), "default") != nullptr, true) << cut << " is wrapped as a text";
    }
}
