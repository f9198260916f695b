#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace dalvira {

// Finds which of many keywords stand in a text, in one pass over the text however many
// keywords there are (an Aho-Corasick automaton): matching a bank list's lines against every
// holder's name of a large register. Keywords are compared exactly, as given.
class KeywordMatcher
{
public:
    // A keyword and the number it answers with; empty keywords are ignored.
    void add(QStringView keyword, int id);
    // The largest id among the keywords contained in text, or -1 when none is.
    int largestContained(QStringView text) const;

private:
    struct Node
    {
        std::vector<std::pair<char16_t, int>> next; // child by code unit
        int fail = 0;
        int best = -1; // largest id of a keyword ending here or in a suffix of this node
    };
    int child(int node, char16_t unit) const;
    void build() const;

    mutable std::vector<Node> m_nodes{Node{}};
    mutable bool m_built = true;
};

} // namespace dalvira
