// The metatile import's empty popup, and the privacy page: a page of our own beside the program,
// opened in the browser, saying that the editor sends nothing.

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Shell.h"

namespace {

constexpr const char* PRIVACY_PAGE = "privacy.html";

}  // namespace

KRL_SCRIPT(BtScrImportMtt)
{
    krl::CallScript(CreatePopup, qor::object::obj_popup);
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrPrivacy) { krl::url_open(PRIVACY_PAGE); }
