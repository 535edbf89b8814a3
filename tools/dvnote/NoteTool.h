#pragma once

#include <QString>
#include <QStringList>

/** The commands of dvnote, the organizer's side of the sticky-note hand-over. Each returns the exit code:
 *  0 done, 1 the work failed, 2 bad arguments or an unreadable file (then nothing is written). */
class NoteTool final {
public:
    /** Runs the command line (without the program name). */
    int run(const QStringList& arguments);

    /** What the command printed for the user and for errors. */
    QString out() const { return m_out; }
    QString err() const { return m_err; }

    static QString usage();

private:
    int send(const QStringList& arguments);
    int sendFile(const QString& file);
    int compose(const QStringList& arguments);
    int list(const QStringList& arguments);

    /** Sets the organizer's Update flag under the Note key, creating the key when missing. */
    bool raiseUpdateFlag();
    int fail(int code, const QString& message);

    QString m_out;
    QString m_err;
};
