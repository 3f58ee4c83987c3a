// Asking the CLIPBOARD's owner for data on the caller's own connection, with bounded waits:
// 1 s for the owner's answer, 5 s for a whole transfer, large answers read in pieces (INCR).
#pragma once

#include <cstdint>
#include <vector>

#include "XConnection.h"

namespace sorvex {

// True when the CLIPBOARD has an owner whose TARGETS lists image/png.
bool OwnerOffersPng(XConnection& connection);

// The owner's image/png bytes; false when there is no owner, it refuses, stays silent, or the
// transfer goes over the cap.
bool FetchPng(XConnection& connection, std::vector<uint8_t>& bytes);

}  // namespace sorvex
