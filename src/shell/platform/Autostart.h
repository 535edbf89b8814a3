#pragma once

#include <QByteArray>
#include <QString>

/** Start at login: a desktop entry in the user's autostart folder, which desktops that follow the XDG
 *  autostart rules run when the user logs in. */
class Autostart final {
public:
    /** $XDG_CONFIG_HOME/autostart/dayvane-companion.desktop; an empty or relative $XDG_CONFIG_HOME counts
     *  as unset, which means ~/.config. */
    static QString entryPath();

    /** True when the entry exists and does not hide itself (Hidden=true, the way desktops switch an
     *  autostart entry off). */
    static bool isEnabled();

    /** Writes the entry that starts program (an absolute path) at login, replacing any earlier one.
     *  Returns "" on success, else what failed. */
    static QString enable(const QString& program);

    /** Removes the entry. Returns "" on success, also when there was none, else what failed. */
    static QString disable();

    /** The desktop entry that starts program; program must hold no control characters. */
    static QByteArray entryText(const QString& program);

private:
    Autostart() = default;
};
