/*
 * Finds which keywords occur in a text using a trie in m_nodes, node 0 being the root. add() walks
 * or extends the trie, records the keyword's largest id at its last node and marks the links
 * stale. largestContained rebuilds failure links on its first call after any add, then walks the
 * text once, following those links on a mismatch.
 */
#include "common/KeywordMatcher.h"

#include <algorithm>
#include <deque>

namespace dalvira {

// Linear scan of the node's children; -1 when none has the unit.
int KeywordMatcher::child(int node, char16_t unit) const
{
    for (const auto &[u, target] : m_nodes[size_t(node)].next)
        if (u == unit)
            return target;
    return -1;
}

// A keyword sharing a prefix reuses its nodes; a repeated keyword keeps the larger id.
void KeywordMatcher::add(QStringView keyword, int id)
{
    if (keyword.isEmpty())
        return;
    int node = 0;
    for (const QChar c : keyword) {
        int next = child(node, c.unicode());
        if (next < 0) {
            next = int(m_nodes.size());
            m_nodes[size_t(node)].next.emplace_back(c.unicode(), next);
            m_nodes.emplace_back();
        }
        node = next;
    }
    m_nodes[size_t(node)].best = std::max(m_nodes[size_t(node)].best, id);
    m_built = false;
}

void KeywordMatcher::build() const
{
    // Breadth first, so a node's failure target (always shallower) is complete before it.
    std::deque<int> queue;
    for (const auto &[unit, target] : m_nodes[0].next) {
        m_nodes[size_t(target)].fail = 0;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto &[unit, target] : m_nodes[size_t(node)].next) {
            int fail = m_nodes[size_t(node)].fail;
            int to = child(fail, unit);
            while (to < 0 && fail != 0) {
                fail = m_nodes[size_t(fail)].fail;
                to = child(fail, unit);
            }
            Node &t = m_nodes[size_t(target)];
            // A node never fails to itself; when no suffix can continue, it fails to the root.
            t.fail = to < 0 || to == target ? 0 : to;
            // The failure target is shallower and already final, so keywords "ab"=1 and "b"=5
            // leave node "ab" with best 5.
            t.best = std::max(t.best, m_nodes[size_t(t.fail)].best);
            queue.push_back(target);
        }
    }
    m_built = true;
}

int KeywordMatcher::largestContained(QStringView text) const
{
    if (!m_built)
        build();
    int best = -1;
    int node = 0;
    for (const QChar c : text) {
        int to = child(node, c.unicode());
        // On a mismatch, fall back along failure links until a node has the unit or the root is
        // reached.
        while (to < 0 && node != 0) {
            node = m_nodes[size_t(node)].fail;
            to = child(node, c.unicode());
        }
        node = to < 0 ? 0 : to;
        // The best of the node reached covers every keyword ending at this position: "xab" against
        // "ab"=1, "b"=5 returns 5.
        best = std::max(best, m_nodes[size_t(node)].best);
    }
    return best;
}

} // namespace dalvira
