#include "shell/registry/HiveFile.h"

namespace {
constexpr QChar OrderSeparator(u'\x01');
}

HiveFile::HiveFile()
{
    m_keys.emplace(QString(), HiveKey());
}

QString HiveFile::orderKey(const QString& path)
{
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        if (c == u'\\') {
            if (!out.isEmpty() && out.back() != OrderSeparator)
                out.append(OrderSeparator);
        } else {
            out.append(c.toLower());
        }
    }
    if (!out.isEmpty() && out.back() == OrderSeparator)
        out.chop(1);
    return out;
}

const HiveKey* HiveFile::key(const QString& path) const
{
    const auto it = m_keys.find(orderKey(path));
    return it == m_keys.end() ? nullptr : &it->second;
}

HiveKey* HiveFile::key(const QString& path)
{
    const auto it = m_keys.find(orderKey(path));
    return it == m_keys.end() ? nullptr : &it->second;
}

HiveKey& HiveFile::createKey(const QString& path)
{
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    HiveKey* current = &m_keys.begin()->second;
    QString sub;
    for (const QString& part : parts) {
        sub = sub.isEmpty() ? part : sub + u'\\' + part;
        auto [it, inserted] = m_keys.try_emplace(orderKey(sub), sub);
        current = &it->second;
    }
    return *current;
}

bool HiveFile::removeKey(const QString& path)
{
    const QString order = orderKey(path);
    auto it = m_keys.find(order);
    if (it == m_keys.end())
        return false;
    if (order.isEmpty()) {
        const bool had = m_keys.size() > 1 || !it->second.values().empty();
        m_keys.clear();
        m_keys.emplace(QString(), HiveKey());
        return had;
    }
    const QString prefix = order + OrderSeparator;
    auto end = std::next(it);
    while (end != m_keys.end() && end->first.startsWith(prefix))
        ++end;
    m_keys.erase(it, end);
    return true;
}

std::vector<const HiveKey*> HiveFile::subtree(const QString& path) const
{
    std::vector<const HiveKey*> out;
    const QString order = orderKey(path);
    auto it = m_keys.find(order);
    if (it == m_keys.end())
        return out;
    out.push_back(&it->second);
    const QString prefix = order.isEmpty() ? QString() : order + OrderSeparator;
    for (++it; it != m_keys.end() && it->first.startsWith(prefix); ++it)
        out.push_back(&it->second);
    return out;
}

void HiveFile::apply(const std::vector<RegFileOp>& ops)
{
    // Values come in runs under one section: remember its key instead of walking the path each time.
    const QString* lastPath = nullptr;
    HiveKey* last = nullptr;
    for (const RegFileOp& op : ops) {
        switch (op.kind) {
        case RegFileOp::CreateKey:
            last = &createKey(op.keyPath);
            lastPath = &op.keyPath;
            break;
        case RegFileOp::DeleteKey:
            removeKey(op.keyPath);
            last = nullptr;
            lastPath = nullptr;
            break;
        case RegFileOp::SetValue:
            if (!last || *lastPath != op.keyPath) {
                last = &createKey(op.keyPath);
                lastPath = &op.keyPath;
            }
            last->setValue(op.value);
            break;
        case RegFileOp::DeleteValue:
            if (HiveKey* k = key(op.keyPath))
                k->removeValue(op.value.name);
            break;
        }
    }
}
