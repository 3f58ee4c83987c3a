/*
 * Finds the accessor object behind a named property, calls its getter or setter, and converts
 * between RValue and plain C++ values so that tests can compare them. Get and Set both depend on
 * Accessor; the other free functions unpack what Get returned or build what Set takes. The
 * ChunkLoad fixture brackets each test with registering and clearing the chunk loaders, and its
 * Load relies on that registration to look a loader up by chunk id.
 */
#pragma once
// Reading and writing the script properties of the sequence family as the property machinery does,
// and loading sequence and curve chunks written by the writer of tools/gamedata.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Value/Array.h"
#include "Files/Value/PropertyAccessor.h"
#include "Writer.h"

namespace sequence_test {

// Searches the prototype chain from the nearest prototype outwards, then the object's own members.
// A member of that name that holds no object does not end the search. Null when nothing matches.
inline WZObjectBase* Accessor(WZObjectBase* object, const char* name)
{
    for (WZObjectBase* prototype = object->prototype; prototype != nullptr; prototype = prototype->prototype) {
        const RValue* member = prototype->FindMember(name);
        if (member != nullptr && member->Kind() == VALUE_OBJECT)
            return member->pObj;
    }
    const RValue* own = object->FindMember(name);
    return own != nullptr && own->Kind() == VALUE_OBJECT ? own->pObj : nullptr;
}

inline RValue Get(WZObjectBase* object, const char* name, int index = ARRAY_INDEX_NONE)
{
    // The marker value survives when there is no accessor. EXPECT_NE records the failure but
    // carries on, hence the null test before the call.
    RValue result = -12345.0;
    WZObjectBase* accessor = Accessor(object, name);
    EXPECT_NE(accessor, nullptr) << name;
    if (accessor != nullptr)
        Property_CallGetter(accessor, object, &result, index);
    return result;
}

inline void Set(WZObjectBase* object, const char* name, const RValue& value, int index = ARRAY_INDEX_NONE)
{
    WZObjectBase* accessor = Accessor(object, name);
    // ASSERT_NE returns from the function on failure, which gtest allows here because Set returns
    // void.
    ASSERT_NE(accessor, nullptr) << name;
    Property_CallSetter(accessor, object, &value, index);
}

inline double Real(const RValue& value)
{
    return value.Kind() == VALUE_REAL || value.Kind() == VALUE_INT32 ? value.ToReal() : -12345.0;
}

inline std::string Text(const RValue& value) { return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<none>"; }

inline std::vector<WZObjectBase*> Objects(const RValue& value)
{
    std::vector<WZObjectBase*> objects;
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr)
        return objects;
    for (int i = 0; i < value.pRefArray->length; ++i) {
        const RValue& element = value.pRefArray->items[i];
        // A non-object element becomes a null entry, so positions still match the array's indices.
        objects.push_back(element.Kind() == VALUE_OBJECT ? element.pObj : nullptr);
    }
    return objects;
}

inline std::vector<double> Reals(const RValue& value)
{
    std::vector<double> reals;
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr)
        return reals;
    for (int i = 0; i < value.pRefArray->length; ++i)
        reals.push_back(value.pRefArray->items[i].ToReal());
    return reals;
}

inline RValue ArrayOf(const std::vector<RValue>& values)
{
    RValue array;
    array.pRefArray = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    for (size_t i = 0; i < values.size(); ++i)
        Array_SetElement(&array, &values[i], static_cast<int>(i));
    return array;
}

inline RValue ObjectValue(WZObjectBase* object)
{
    RValue value;
    RValue::SetObject(&value, object);
    return value;
}

// Loads the chunks of the file with the readers as start-up registers them; false when one is refused.
class ChunkLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        GC_SetLoaderRunning(true);
        ASSERT_TRUE(Sequence_RegisterChunkLoaders());
    }
    // Runs even when the assertion in SetUp failed. The sequences are shut down while the loader
    // flag is still on.
    void TearDown() override
    {
        Sequences_Shutdown();
        GameData_ClearChunkLoaders();
        GC_SetLoaderRunning(false);
    }
    bool Load(std::vector<uint8_t>& bytes, const char* id)
    {
        const size_t body = gamedata_test::ChunkBody(bytes, id);
        EXPECT_NE(body, 0u) << id;
        view = GameDataView(bytes.data(), bytes.size());
        const GameDataChunkLoader load = GameData_RegisteredLoader(gamedata::ChunkId(id));
        // The length word sits just before the body: with a body at 24, the chunk starts at 16 and
        // its length is read at 20.
        const uint32_t length = gamedata_test::ReadWord(bytes, body - 4);
        // The loader runs first, so Damaged also reports damage noted during the load.
        return load(view, GameDataChunk{0, uint32_t(body - 8), uint32_t(body), length}) && !view.Damaged();
    }
    GameDataView view;
};

}  // namespace sequence_test
