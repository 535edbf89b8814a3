#pragma once

#include "shell/xml/XmlNode.h"

#include <vector>

/** A fixed list of nodes in document order, with a cursor for nextNode. */
class XmlNodeList final {
public:
    XmlNodeList() = default;
    explicit XmlNodeList(std::vector<XmlNode> nodes)
        : m_nodes(std::move(nodes))
    {
    }

    /** Number of nodes. */
    int length() const { return int(m_nodes.size()); }
    /** Node `index` counted from 0, or the null handle out of range. */
    XmlNode item(int index) const;
    /** Puts the cursor back before the first node. */
    void reset() { m_cursor = 0; }
    /** The node at the cursor, then advances; the null handle after the last one. */
    XmlNode nextNode();

private:
    std::vector<XmlNode> m_nodes;
    std::size_t m_cursor = 0;
};
