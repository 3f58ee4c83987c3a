#include "Files/Layer/Layer_Scripts.h"

#include <gtest/gtest.h>

#include "Files/Base/GCWorld_test.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Struct.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

void Nothing(RValue& result, CInstance*, CInstance*, int, RValue*) { result = RValue(); }

class LayerScriptTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = true;
        GCWorld_Start();
        m_layer = Layer_Pools().layers.Take();
    }

    void TearDown() override
    {
        Layer_ReturnLayer(m_layer);
        GCWorld_End();
        g_GCEnabled = m_gcWasEnabled;
        ErrorRecorder::TearDown();
    }

    CLayer* m_layer = nullptr;
    bool m_gcWasEnabled = false;
};

TEST_F(LayerScriptTest, AMethodBeginScriptIsKeptAliveByTheLayersProxyUntilTheLayerGoes)
{
    RValue method;
    method.pObj = Method_CreateNative(Nothing, -1, false);
    method.kind = VALUE_OBJECT;
    WZObjectBase* held = method.pObj;
    EXPECT_EQ(m_layer->proxy, nullptr);
    ASSERT_TRUE(Layer_SetBeginScript(m_layer, method));
    method = RValue();
    Layer_GCProxy* proxy = m_layer->proxy;
    ASSERT_NE(proxy, nullptr);
    GC_CollectFull();
    EXPECT_GE(held->tableSlot, 0) << "the proxy marked the method";
    EXPECT_TRUE(Layer_HasBeginScript(m_layer));

    ASSERT_TRUE(Layer_SetBeginScript(m_layer, RValue(-1.0)));
    EXPECT_EQ(m_layer->proxy, proxy) << "the proxy stays once made";
    Layer_ReleaseGCProxy(m_layer);
    EXPECT_EQ(m_layer->proxy, nullptr);
    GC_CollectFull();
    EXPECT_FALSE(g_pObjectContainer->objects.Contains(proxy)) << "a released proxy is collected";
}

TEST_F(LayerScriptTest, OnlyNumbersAndMethodsAreScriptReferences)
{
    EXPECT_FALSE(Layer_SetEndScript(m_layer, Text("oops")));
    EXPECT_EQ(Reports(), std::vector<std::string>{"layer_script_end :: invalid script reference"});
    EXPECT_EQ(m_layer->endScript.val, -1.0) << "the old value stays";

    const struct {
        double script;
        bool has;
    } cases[] = {{-1.0, false}, {-5.0, false}, {0.0, true}, {12.0, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Layer_SetBeginScript(m_layer, RValue(c.script)));
        EXPECT_EQ(Layer_HasBeginScript(m_layer), c.has) << c.script;
    }
    EXPECT_TRUE(Layer_SetEndScript(m_layer, RValue(true)));
    EXPECT_TRUE(Layer_HasEndScript(m_layer));
}

}  // namespace
