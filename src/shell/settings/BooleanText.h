#pragma once

#include <QString>
#include <optional>

/** The program's booleans as text: "True" and "False" in settings and XML attributes. Read in any case and
 *  with blanks around; a number stands for its truth (non-zero is true), as older files hold them. */
class BooleanText final {
public:
    /** True, false, or nothing for a text that is neither a boolean nor a number. */
    static std::optional<bool> parse(const QString& text);
    /** "True" or "False". */
    static QString text(bool value);
};
