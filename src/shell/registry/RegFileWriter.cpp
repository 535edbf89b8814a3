#include "shell/registry/RegFileWriter.h"

#include "shell/registry/RegName.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int WrapColumn = 76;

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

/** True when the value survives as "text": one line, one terminating null and none before it. */
bool fitsText(const RegValue& v)
{
    if (v.type != RegValue::Sz || v.hexForm)
        return false;
    const QString text = v.text();
    if (text.contains(u'\r') || text.contains(u'\n'))
        return false;
    // A lone surrogate has no UTF-8 form; as bytes it comes back exactly.
    if (!text.isValidUtf16())
        return false;
    return RegValue::fromText(v.name, text).data == v.data;
}

void appendValue(QString& out, const RegValue& v)
{
    QString line = v.name.isEmpty() ? u"@"_s : quoted(v.name);
    line.append(u'=');
    if (fitsText(v)) {
        out += line + quoted(v.text()) + u"\r\n"_s;
        return;
    }
    if (v.isDword() && !v.hexForm) {
        out += line + u"dword:%1"_s.arg(v.dword(), 8, 16, QChar(u'0')) + u"\r\n"_s;
        return;
    }
    line += v.type == RegValue::Binary ? u"hex:"_s : u"hex(%1):"_s.arg(v.type, 0, 16);
    for (qsizetype i = 0; i < v.data.size(); ++i) {
        line += u"%1"_s.arg(quint8(v.data.at(i)), 2, 16, QChar(u'0'));
        if (i + 1 < v.data.size()) {
            line.append(u',');
            if (line.size() >= WrapColumn) {
                out += line + u"\\\r\n"_s;
                line = u"  "_s;
            }
        }
    }
    out += line + u"\r\n"_s;
}

} // namespace

QByteArray RegFileWriter::write(const HiveFile& hive, const QString& subtreePath)
{
    QString out = u"Windows Registry Editor Version 5.00\r\n"_s;
    for (const HiveKey* key : hive.subtree(subtreePath)) {
        // The root has no section of its own unless it holds values; subkeys bring their parents along.
        if (key->path().isEmpty() && key->values().empty())
            continue;
        out += u"\r\n[HKEY_CURRENT_USER"_s;
        if (!key->path().isEmpty())
            out += u'\\' + key->path();
        out += u"]\r\n"_s;
        for (const RegValue& v : key->values())
            appendValue(out, v);
    }
    out += u"\r\n"_s;
    return out.toUtf8();
}

bool RegFileWriter::canName(const QString& name)
{
    return RegName::problem(name).isEmpty();
}
