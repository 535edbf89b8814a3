/*
 * Reads a fixed node list by index or by a moving cursor, and gives the null handle whenever
 * either runs out of range.
 */
#include "shell/xml/XmlNodeList.h"

XmlNode XmlNodeList::item(int index) const
{
    // The negative test comes first, so the cast to size_t cannot turn -1 into a huge
    // valid-looking index.
    if (index < 0 || std::size_t(index) >= m_nodes.size())
        return {};
    return m_nodes[std::size_t(index)];
}

XmlNode XmlNodeList::nextNode()
{
    // The cursor stays at the end once past the last node, so repeated calls keep giving the null
    // handle until reset().
    if (m_cursor >= m_nodes.size())
        return {};
    return m_nodes[m_cursor++];
}
