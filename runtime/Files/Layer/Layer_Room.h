#pragma once
// The layer structures one room keeps: its ordered layer list and the three id maps that every
// lookup goes through, with a one-entry cache in front of the element map.

#include <cstdint>
#include <vector>

#include "Files/Base/OpenHashMap.h"
#include "Files/Layer/Layer_Types.h"

struct RoomLayers {
    CLayerList list;
    HashMap<CLayer*> byId{128};
    HashMap<CLayerElement*> elementsById{128};
    CLayerElement* lastFound = nullptr;
    // Instance id -> the instance element that holds, or will hold, that instance.
    HashMap<CLayerInstanceElement*> instanceElements{128};
    // The ids of the built sequence elements, in the order they were built (the sequence pass's order):
    // a released element's entry takes the last one's place. An id that names no element is skipped.
    std::vector<int32_t> sequenceElements;
    // The ids of the layers that carry an effect, each once.
    std::vector<int32_t> effectLayers;
};
