/*
 * Links and unlinks nodes for the layer list and the element lists, and resizes a tilemap's cells.
 * Single inserts share one helper and removals another, so head, tail and count change together.
 * Nodes are neither allocated nor freed here.
 */
#include "Files/Layer/Layer_Types.h"

#include <algorithm>
#include <cstring>

// Both lists share one shape: a node with next/previous links and a list with head, tail and count.
namespace {

// Previous and next must be neighbours in the list, or null at its ends. A null previous makes the
// node the new head, a null next the new tail; in an empty list it becomes both.
template <typename List, typename Node>
void LinkBetween(List& list, Node* previous, Node* node, Node* next)
{
    node->previous = previous;
    node->next = next;
    (previous != nullptr ? previous->next : list.head) = node;
    (next != nullptr ? next->previous : list.tail) = node;
    ++list.count;
}

template <typename List, typename Node>
void Unlink(List& list, Node* node)
{
    (node->previous != nullptr ? node->previous->next : list.head) = node->next;
    (node->next != nullptr ? node->next->previous : list.tail) = node->previous;
    // The links are cleared, so a caller walking the list must save the next node before removing
    // one.
    node->next = nullptr;
    node->previous = nullptr;
    --list.count;
}

}  // namespace

void CLayerElementList::PushFront(CLayerElement* element) { LinkBetween(*this, {}, element, head); }
void CLayerElementList::PushBack(CLayerElement* element) { LinkBetween(*this, tail, element, {}); }
void CLayerElementList::InsertAfter(CLayerElement* after, CLayerElement* element)
{
    LinkBetween(*this, after, element, after->next);
}
void CLayerElementList::Remove(CLayerElement* element) { Unlink(*this, element); }

// Takes nodes already linked from first to last; n is trusted as their number, since the run is
// not walked.
void CLayerElementList::PrependRun(CLayerElement* first, CLayerElement* last, int32_t n)
{
    first->previous = nullptr;
    last->next = head;
    (head != nullptr ? head->previous : tail) = last;
    head = first;
    count += n;
}

void CLayerList::PushFront(CLayer* layer) { LinkBetween(*this, {}, layer, head); }
void CLayerList::PushBack(CLayer* layer) { LinkBetween(*this, tail, layer, {}); }
void CLayerList::InsertAfter(CLayer* after, CLayer* layer) { LinkBetween(*this, after, layer, after->next); }
void CLayerList::InsertBefore(CLayer* before, CLayer* layer) { LinkBetween(*this, before->previous, layer, before); }
void CLayerList::Remove(CLayer* layer) { Unlink(*this, layer); }

void CLayerTilemapElement::Resize(int32_t newWidth, int32_t newHeight)
{
    // Compared before the clamp below, so asking for 0 by 0 on a 1 by 1 map still builds a new
    // buffer.
    if (newWidth == width && newHeight == height)
        return;
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    std::vector<uint32_t> resized(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0u);
    if (cells != nullptr) {
        const int32_t rows = std::min(height, newHeight);
        const int32_t columns = std::min(width, newWidth);
        // Rows are copied one by one because their start moves with the width. Going from 4 by 3
        // to 2 by 5 keeps two cells in each of three rows and leaves the rest 0.
        for (int32_t row = 0; row < rows; ++row)
            std::memcpy(&resized[static_cast<size_t>(row) * static_cast<size_t>(newWidth)],
                cells + static_cast<size_t>(row) * static_cast<size_t>(width),
                sizeof(uint32_t) * static_cast<size_t>(columns));
    }
    // Replaces the buffer only after copying, as cells may point into the old one; cells must then
    // be set anew.
    ownedCells = std::move(resized);
    cells = ownedCells.data();
    width = newWidth;
    height = newHeight;
}
