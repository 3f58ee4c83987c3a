// The TBL map without characters.

#include "document/kernels/TblMap.h"

#include "document/Nes.h"

namespace qor::document {

std::string EmptyTblMap()
{
    std::string map;
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile)
        map += TBL_NO_CHARACTER;
    return map;
}

}  // namespace qor::document
