/*
 * Converts between the program's boolean text and bool: the words True and False in any case, with
 * blanks trimmed, or any finite number, where non-zero is true.
 */
#include "shell/settings/BooleanText.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

std::optional<bool> BooleanText::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number != 0;
}

QString BooleanText::text(bool value)
{
    return value ? u"True"_s : u"False"_s;
}
