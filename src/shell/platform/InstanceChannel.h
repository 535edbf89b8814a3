#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;

/** The identity of the running instance and the way other processes reach it: a per-user lock file held
 *  for the life of the instance and a local socket beside it, both named after the main window's class and
 *  title and the user. Only processes of the same user can reach the socket (private folder, peer check).
 *  Each request arrives as a WindowMessageEvent posted to the listening target. */
class InstanceChannel final : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Claimed, ///< this process is now the instance
        Busy, ///< another process is the instance (running or still starting)
        Unavailable ///< no private folder or lock file can be had; nobody can be found or find us
    };

    InstanceChannel(const QString& windowClass, const QString& title, QObject* parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    /** The user's private folder of lock and socket (created 0700): the session's runtime folder, else one in
     *  the temporary folder, else one in the home folder; the first that is an absolute path, can be made
     *  private and writable, and leaves room for the socket name. Empty when none can. */
    static QString runtimeFolder();
    /** The per-user name of the channel of a window class and title. */
    static QString channelName(const QString& windowClass, const QString& title);

    QString socketPath() const;
    QString lockPath() const;

    /** Takes the instance lock without waiting; it is held until close() or destruction. */
    Claim claim();
    bool isClaimed() const { return m_lockFd >= 0; }

    /** Starts listening (after a successful claim), replacing a socket a killed instance left behind. */
    bool listen(QObject* target);
    bool isListening() const;

    /** Stops listening, removes the socket and releases the lock. */
    void close();

    /** Sends one message to the instance, waiting up to timeoutMs for it to listen but not for the message
     *  to be handled. False when no instance of this user could be reached. */
    bool post(quint32 message, qint32 wParam, qint32 lParam, int timeoutMs = 2000) const;

private:
    void acceptConnections();

    QString m_folder;
    QString m_name;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
    QPointer<QObject> m_target;
};
