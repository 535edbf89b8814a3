#include "shell/platform/InstanceChannel.h"

#include "shell/platform/WindowMessageEvent.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One request on the wire: message, wParam, lParam as 32-bit little-endian numbers.
constexpr qint64 FrameSize = 12;

// Room for a socket path, its terminating zero included.
constexpr qsizetype SocketPathSize = sizeof(sockaddr_un::sun_path);

bool makePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st { };
    // lstat: a symbolic link planted by someone else must not redirect our socket.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    // A read-only file system lets us see the folder but not make the lock and the socket in it.
    return ::access(native.constData(), W_OK | X_OK) == 0;
}

/** The places the instance may meet, best first. Only absolute bases count: a relative one would give one
 *  meeting place per working folder. */
QStringList candidateFolders()
{
    const QString uid = QString::number(::getuid());
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        folders << runtime + QStringLiteral("/dayvane");
    // Without a usable session folder (a cron job, su, a broken session) a per-user folder in the temporary
    // folder is the meeting place.
    const QString temp = qEnvironmentVariable("TMPDIR");
    folders << (QDir::isAbsolutePath(temp) ? temp : QStringLiteral("/tmp")) + QStringLiteral("/dayvane-") + uid;
    // Last, when someone else took that name: the home folder, per machine, as homes may be shared.
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        folders << home + QStringLiteral("/.dayvane-") + QSysInfo::machineHostName();
    return folders;
}

bool peerIsSameUser(qintptr descriptor)
{
    struct ucred cred { };
    socklen_t size = sizeof cred;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
}

} // namespace

InstanceChannel::InstanceChannel(const QString& windowClass, const QString& title, QObject* parent)
    : QObject(parent)
    , m_folder(runtimeFolder())
    , m_name(channelName(windowClass, title))
{
}

InstanceChannel::~InstanceChannel()
{
    close();
}

QString InstanceChannel::runtimeFolder()
{
    // Every name of this user has the same length; the socket path must fit the socket address.
    const qsizetype nameSize = channelName(QString(), QString()).size();
    const QStringList folders = candidateFolders();
    for (const QString& folder : folders) {
        if (QFile::encodeName(folder).size() + 1 + nameSize < SocketPathSize && makePrivateFolder(folder))
            return folder;
    }
    return QString();
}

QString InstanceChannel::channelName(const QString& windowClass, const QString& title)
{
    const QByteArray identity = windowClass.toUtf8() + '\n' + title.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("dv-%1-%2").arg(QString::fromLatin1(digest)).arg(::getuid());
}

QString InstanceChannel::socketPath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + QLatin1Char('/') + m_name;
}

QString InstanceChannel::lockPath() const
{
    return m_folder.isEmpty() ? QString() : socketPath() + QStringLiteral(".lock");
}

InstanceChannel::Claim InstanceChannel::claim()
{
    if (isClaimed())
        return Claim::Claimed;
    if (m_folder.isEmpty())
        return Claim::Unavailable;
    // Close-on-exec: a process we start (the importer) must not keep the lock alive after we end.
    const int fd
        = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Claim::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Claim::Busy : Claim::Unavailable;
    }
    m_lockFd = fd;
    return Claim::Claimed;
}

bool InstanceChannel::listen(QObject* target)
{
    if (!isClaimed())
        return false;
    if (isListening())
        return true;
    // Whoever holds the lock owns the socket name, so a socket file found now is a crashed instance's.
    QLocalServer::removeServer(socketPath());
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath())) {
        delete server;
        return false;
    }
    m_target = target;
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    return true;
}

bool InstanceChannel::isListening() const
{
    return m_server != nullptr && m_server->isListening();
}

void InstanceChannel::close()
{
    if (m_server != nullptr) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void InstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->bytesAvailable() >= FrameSize) {
                const QByteArray frame = socket->read(FrameSize);
                const auto* data = reinterpret_cast<const uchar*>(frame.constData());
                if (m_target != nullptr) {
                    QCoreApplication::postEvent(m_target,
                        new WindowMessageEvent(qFromLittleEndian<quint32>(data),
                            qFromLittleEndian<qint32>(data + 4), qFromLittleEndian<qint32>(data + 8)));
                }
            }
        });
    }
}

bool InstanceChannel::post(quint32 message, qint32 wParam, qint32 lParam, int timeoutMs) const
{
    if (m_folder.isEmpty())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // An instance that holds the lock but is still starting listens a moment later: keep trying.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    if (!peerIsSameUser(socket.socketDescriptor()))
        return false;
    uchar frame[FrameSize];
    qToLittleEndian(message, frame);
    qToLittleEndian(wParam, frame + 4);
    qToLittleEndian(lParam, frame + 8);
    socket.write(reinterpret_cast<const char*>(frame), FrameSize);
    const bool written = socket.waitForBytesWritten(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 100)));
    socket.disconnectFromServer();
    return written || socket.bytesToWrite() == 0;
}
