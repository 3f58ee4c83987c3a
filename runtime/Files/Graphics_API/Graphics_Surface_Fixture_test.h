#pragma once
// Surfaces on a graphics device made by the test's window system, with raised errors collected and
// the surface registry emptied before and after each test.

#include <string>
#include <vector>

#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Value/Error.h"

template <typename Base>
class SurfaceFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        Errors().clear();
        g_ErrorsSuppressed = false;
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        GR_Surface_Reset();
    }

    void TearDown() override
    {
        GR_Surface_Reset();
        // The table keeps freed entries for reuse until everything goes, as at shutdown.
        GR_Texture_Free_All();
        Error_SetReporter(m_previousReporter);
        Base::TearDown();
    }

    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> errors;
        return errors;
    }

private:
    ErrorReporter m_previousReporter = nullptr;
};
