// The caps-lock probe's steps in the harness, whose window system types nothing for a synthesised
// key: the test stands in for the typed letter between the probe's press and its reading.

#include <gtest/gtest.h>

#include <string>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

using CapsLockCheck = AppHarness;

krl::Value Probe() { return krl::instance_find(qor::object::obj_caps_lock_check, 0); }
std::string Caps() { return krl::variable_instance_get(Probe(), "caps").Text(); }

TEST_F(CapsLockCheck, TheTypedLetterGivesTheAnswerFromTheThirdStepAndWaitingTextIsLost)
{
    const struct {
        const char* typed;  // what the system typed for the probe's A; nullptr for nothing
        const char* answer;
    } cases[] = {{"A", "on"}, {"a", "off"}, {nullptr, "off"}};
    for (const auto& c : cases) {
        static const char* typed;
        static const char* answer;
        typed = c.typed;
        answer = c.answer;
        ExpectCleanRun(Run([](int frame) {
            if (frame == 1) {
                krl::instance_create_depth(0, 0, 0, qor::object::obj_caps_lock_check);
                EXPECT_EQ(Caps(), "checking...");
                krl::SetBuiltinGlobal<"keyboard_string">("waiting");
            }
            if (frame == 2) {  // after the probe's press
                EXPECT_EQ(krl::BuiltinGlobal<"keyboard_string">(), krl::Value(""));
                EXPECT_EQ(Caps(), "checking...");
                if (typed != nullptr)
                    krl::SetBuiltinGlobal<"keyboard_string">(typed);
            }
            if (frame == 6) {
                EXPECT_EQ(Caps(), answer) << (typed ? typed : "nothing");
            }
            return frame < 6;
        }));
    }
}

TEST_F(CapsLockCheck, CapsLockPressedWhileCheckingGivesOnAndAfterTheAnswerFlipsIt)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            krl::instance_create_depth(0, 0, 0, qor::object::obj_caps_lock_check);
            // The probe's press waits, so that the key is pressed while it still checks.
            krl::With(Probe(), [] { krl::alarm_set(0, 10); });
            PressKey(qor::key::CAPS_LOCK);
        }
        if (frame == 2)
            ReleaseKey(qor::key::CAPS_LOCK);
        if (frame == 4) {
            EXPECT_EQ(Caps(), "on");
            krl::With(Probe(), [] { krl::alarm_set(0, -1); });
            PressKey(qor::key::CAPS_LOCK);
        }
        if (frame == 5)
            ReleaseKey(qor::key::CAPS_LOCK);
        if (frame == 6) {
            EXPECT_EQ(Caps(), "off");
        }
        return frame < 6;
    }));
}

}  // namespace
