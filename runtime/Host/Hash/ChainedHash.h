#pragma once
// ChainedHash: the engine's int-keyed chained table (object definitions, instance ids).
//
// Layout: a power-of-two bucket array, mask = bucket count - 1, and a count of nodes. A key lives
// in bucket (key AND mask); each bucket is a doubly linked chain {head, tail} of nodes
// {previous, next, key, value}. New nodes go to the tail, so a walk from bucket 0 to the last, each
// head to tail, is the table order that name lookups rely on. Duplicate keys are allowed; lookups
// find the first from the head.
//
// Removals counts every node taken out (Remove, Clear). An insertion never changes what Find gives
// for a key already held, so while the count stays the same a value once found for a key is still
// the one Find gives: a holder of it checks that without a search.

#include <cstdint>

template <typename Value>
class ChainedHash {
public:
    struct Node {
        Node* previous;
        Node* next;
        int32_t key;
        Value* value;
    };
    struct Bucket {
        Node* head;
        Node* tail;
    };

    explicit ChainedHash(int bucketCount) : m_buckets(new Bucket[bucketCount]()), m_mask(bucketCount - 1) { }
    ChainedHash(const ChainedHash&) = delete;
    ChainedHash& operator=(const ChainedHash&) = delete;
    ~ChainedHash()
    {
        Clear();
        delete[] m_buckets;
    }

    Node* Insert(int32_t key, Value* value)
    {
        Bucket& bucket = BucketOf(key);
        Node* node = new Node{bucket.tail, nullptr, key, value};
        (bucket.tail != nullptr ? bucket.tail->next : bucket.head) = node;
        bucket.tail = node;
        ++m_count;
        return node;
    }

    Node* FindNode(int32_t key) const
    {
        for (Node* node = BucketOf(key).head; node != nullptr; node = node->next) {
            if (node->key == key)
                return node;
        }
        return nullptr;
    }

    Value* Find(int32_t key) const
    {
        Node* node = FindNode(key);
        return node != nullptr ? node->value : nullptr;
    }

    // Unlinks and frees the first node of the key; answers its value (null when absent).
    Value* Remove(int32_t key)
    {
        Node* node = FindNode(key);
        if (node == nullptr)
            return nullptr;
        Bucket& bucket = BucketOf(key);
        (node->previous != nullptr ? node->previous->next : bucket.head) = node->next;
        (node->next != nullptr ? node->next->previous : bucket.tail) = node->previous;
        Value* value = node->value;
        delete node;
        --m_count;
        ++m_removals;
        return value;
    }

    // Frees every node, buckets from the highest to the lowest; the values are the caller's.
    void Clear()
    {
        for (int index = m_mask; index >= 0; --index) {
            for (Node* node = m_buckets[index].head; node != nullptr;) {
                Node* next = node->next;
                delete node;
                node = next;
            }
            m_buckets[index] = Bucket{};
        }
        m_removals += static_cast<uint64_t>(m_count);
        m_count = 0;
    }

    // Calls visit(key, value) for every node in table order; visit may not change the table.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (int index = 0; index <= m_mask; ++index) {
            for (Node* node = m_buckets[index].head; node != nullptr; node = node->next)
                visit(node->key, node->value);
        }
    }

    // The first node in table order for which test(value) holds, or null.
    template <typename Test>
    Node* FindFirst(Test test) const
    {
        for (int index = 0; index <= m_mask; ++index) {
            for (Node* node = m_buckets[index].head; node != nullptr; node = node->next) {
                if (test(node->value))
                    return node;
            }
        }
        return nullptr;
    }

    int Count() const { return m_count; }
    uint64_t Removals() const { return m_removals; }

private:
    Bucket& BucketOf(int32_t key) const
    {
        return m_buckets[static_cast<uint32_t>(key) & static_cast<uint32_t>(m_mask)];
    }

    Bucket* m_buckets;
    int m_mask;
    int m_count = 0;
    uint64_t m_removals = 0;
};
