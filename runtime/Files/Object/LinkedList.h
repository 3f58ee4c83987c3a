#pragma once
// SLinkedList: a counted doubly linked list of item pointers {first, last, count}; each node
// {next, previous, item} is its own allocation, so removing one item never moves the others and a
// walker holding a node stays valid while other nodes come and go.

template <typename Item>
class SLinkedList {
public:
    struct Node {
        Node* next;
        Node* previous;
        Item* item;
    };

    SLinkedList() = default;
    SLinkedList(const SLinkedList&) = delete;
    SLinkedList& operator=(const SLinkedList&) = delete;
    ~SLinkedList() { Clear(); }

    void Append(Item* item)
    {
        Node* node = new Node{nullptr, m_last, item};
        (m_last != nullptr ? m_last->next : m_first) = node;
        m_last = node;
        ++m_count;
    }

    // Removes the first node that holds the item; false when none does.
    bool Remove(const Item* item)
    {
        for (Node* node = m_first; node != nullptr; node = node->next) {
            if (node->item != item)
                continue;
            (node->previous != nullptr ? node->previous->next : m_first) = node->next;
            (node->next != nullptr ? node->next->previous : m_last) = node->previous;
            delete node;
            --m_count;
            return true;
        }
        return false;
    }

    bool Contains(const Item* item) const
    {
        for (Node* node = m_first; node != nullptr; node = node->next) {
            if (node->item == item)
                return true;
        }
        return false;
    }

    // Frees the nodes; the items are untouched.
    void Clear()
    {
        for (Node* node = m_first; node != nullptr;) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        m_first = m_last = nullptr;
        m_count = 0;
    }

    Node* First() const { return m_first; }
    Node* Last() const { return m_last; }
    int Count() const { return m_count; }

private:
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    int m_count = 0;
};
