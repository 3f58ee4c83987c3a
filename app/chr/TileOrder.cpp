// Which order the CHR view shows the pages in: 8x16 sprites pair the tiles only in the modules that
// show sprites.

#include "chr/Chr.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

KRL_SCRIPT(Get8x16CHR) { result = krl::Value(g.spr8x16mode()).Truthy() && krl::CallScript(SprModule).Truthy(); }

