/*
 * Tests the per-user single-instance channel. claim() takes an exclusive identity derived from a
 * window class, a title and the user id. listen() accepts connections on a Unix socket and hands
 * each posted message to a target QObject as a WindowMessageEvent, and post() sends one from
 * another channel object. Delivery goes through the event loop, so tests pump it with waitFor.
 * Other tests cover close, stale sockets, refusing other users and choosing a private runtime
 * folder.
 */
#include "shell/platform/InstanceChannel.h"

#include "../support/TempEnvironment.h"
#include "shell/platform/WindowMessageEvent.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Class = u"ThunderRT6FormDC"_s;
const QString Title = u"Dayvane Sticky Notes and Schedule Ticker"_s;

// One delivered message: its number plus the two signed parameters as the event carried them.
struct Received {
    quint32 message;
    qint32 wParam;
    qint32 lParam;
};

// Records every WindowMessageEvent in arrival order and passes all other events on to QObject, so
// tests can read back what the channel delivered.
class MessageSink final : public QObject {
public:
    std::vector<Received> messages;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WindowMessageEvent::eventType())
            return QObject::event(e);
        const auto* m = static_cast<WindowMessageEvent*>(e);
        messages.push_back({ m->message(), m->wParam(), m->lParam() });
        return true;
    }
};

// Pumps the event loop in 20 ms slices until the condition holds or the deadline passes. The
// condition is checked first, so one already true returns at once.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

mode_t folderMode(const QString& path)
{
    // lstat reports a symlink's own mode rather than its target's; if the call fails, the zeroed
    // struct yields 0.
    struct stat st { };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

class InstanceChannelTest : public ::testing::Test {
protected:
    // Points XDG_RUNTIME_DIR at a fresh folder inside the temporary root, so the channel's sockets
    // and locks stay out of the real runtime folder.
    void SetUp() override
    {
        runtime = env.root() + u"/run"_s;
        ASSERT_TRUE(QDir().mkpath(runtime));
        env.set("XDG_RUNTIME_DIR", runtime);
    }

    TempEnvironment env;
    QString runtime;
};

TEST_F(InstanceChannelTest, NameDependsOnClassTitleAndUser)
{
    const QString name = InstanceChannel::channelName(Class, Title);
    EXPECT_EQ(name, InstanceChannel::channelName(Class, Title));
    EXPECT_NE(name, InstanceChannel::channelName(u"OtherClass"_s, Title));
    EXPECT_NE(name, InstanceChannel::channelName(Class, u"Other title"_s));
    // The user id suffix keeps the identities of different users apart.
    EXPECT_TRUE(name.endsWith(u"-"_s + QString::number(::getuid()))) << name.toStdString();
}

TEST_F(InstanceChannelTest, OnlyOneProcessHoldsTheIdentity)
{
    InstanceChannel first(Class, Title);
    InstanceChannel second(Class, Title);
    InstanceChannel otherTitle(Class, u"Other title"_s);
    // While the first object holds the claim, a second with the same class and title is refused,
    // but a different title is independent; closing the first frees the identity.
    EXPECT_EQ(first.claim(), InstanceChannel::Claim::Claimed);
    EXPECT_EQ(second.claim(), InstanceChannel::Claim::Busy);
    EXPECT_EQ(otherTitle.claim(), InstanceChannel::Claim::Claimed);
    first.close();
    EXPECT_EQ(second.claim(), InstanceChannel::Claim::Claimed);
}

TEST_F(InstanceChannelTest, PostedMessagesArriveInOrderAtTheTarget)
{
    MessageSink sink;
    InstanceChannel server(Class, Title);
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    ASSERT_TRUE(server.listen(&sink));

    InstanceChannel client(Class, Title);
    ASSERT_TRUE(client.post(1025, 0, 0));
    // Extremes survive the trip: the largest unsigned message number and a negative wParam.
    ASSERT_TRUE(client.post(0xFFFFFFFFu, -7, 123456789));
    ASSERT_TRUE(waitFor([&] { return sink.messages.size() >= 2; }));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].message, 1025u);
    EXPECT_EQ(sink.messages[0].wParam, 0);
    EXPECT_EQ(sink.messages[0].lParam, 0);
    EXPECT_EQ(sink.messages[1].message, 0xFFFFFFFFu);
    EXPECT_EQ(sink.messages[1].wParam, -7);
    EXPECT_EQ(sink.messages[1].lParam, 123456789);
}

TEST_F(InstanceChannelTest, PostFailsWhenNobodyListens)
{
    InstanceChannel client(Class, Title);
    EXPECT_FALSE(client.post(1025, 0, 0, 100));
}

TEST_F(InstanceChannelTest, CloseRemovesTheSocketAndReleasesTheLock)
{
    MessageSink sink;
    InstanceChannel server(Class, Title);
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    ASSERT_TRUE(server.listen(&sink));
    ASSERT_TRUE(QFileInfo::exists(server.socketPath()));
    server.close();
    EXPECT_FALSE(QFileInfo::exists(server.socketPath()));
    InstanceChannel next(Class, Title);
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
    // The new owner has claimed but not listened, so there is nothing to post to.
    EXPECT_FALSE(next.post(1025, 0, 0, 100));
}

TEST_F(InstanceChannelTest, SocketLeftByAKilledInstanceDoesNotBlock)
{
    InstanceChannel server(Class, Title);
    // A bound socket whose owner is gone: the file stays, nobody accepts on it.
    const QByteArray path = QFile::encodeName(server.socketPath());
    // Binding creates the socket file, and closing the descriptor leaves that file on disk.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(server.socketPath()));

    MessageSink sink;
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    // listen must cope with the leftover file at its path and still accept the client.
    ASSERT_TRUE(server.listen(&sink));
    InstanceChannel client(Class, Title);
    ASSERT_TRUE(client.post(1025, 0, 0));
    EXPECT_TRUE(waitFor([&] { return !sink.messages.empty(); }));
}

TEST_F(InstanceChannelTest, RequestsOfAnotherUserAreRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    MessageSink sink;
    InstanceChannel server(Class, Title);
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    ASSERT_TRUE(server.listen(&sink));
    // Open every folder on the way and the socket itself, so that only the peer check stands in between.
    for (const QString& folder : { env.root(), runtime, InstanceChannel::runtimeFolder() })
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(server.socketPath()).constData(), 0777), 0);

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(server.socketPath()).constData(), sizeof address.sun_path);
    const unsigned char shutdownRequest[12] = { 0x01, 0x04 }; // 1025, 0, 0
    // The child switches to another uid and gid, connects and writes a request. Its exit code
    // tells which step failed: 2 for the id switch, 3 for the connection, 4 for a short write.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls in the child of a threaded process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        ::_exit(::write(fd, shutdownRequest, sizeof shutdownRequest) == sizeof shutdownRequest ? 0 : 4);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit code 0 proves the request reached the socket, so its absence from the sink can only
    // come from the server refusing the peer.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user did not get as far as the channel";

    InstanceChannel client(Class, Title);
    // A request from the owner then serves as a marker that the server is still handling
    // connections.
    ASSERT_TRUE(client.post(7, 8, 9));
    ASSERT_TRUE(waitFor([&] { return !sink.messages.empty(); }));
    waitFor([] { return false; }, 200); // a request let through would arrive by now
    // Exactly one message arrives, and it is the owner's: the other user's request was dropped.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].message, 7u);
}

TEST_F(InstanceChannelTest, StartedProcessesDoNotInheritTheLock)
{
    qint64 pid = 0;
    {
        InstanceChannel server(Class, Title);
        ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
        // The detached child keeps running after the server is destroyed at the end of this block.
        ASSERT_TRUE(QProcess::startDetached(u"sleep"_s, { u"30"_s }, QString(), &pid));
    }
    InstanceChannel next(Class, Title);
    // The claim succeeds while that child still lives, so the child did not inherit the lock.
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

TEST_F(InstanceChannelTest, RuntimeFolderIsPrivateToTheUser)
{
    // Each case sets up the runtime subfolder in its own way and states whether runtimeFolder may
    // use it.
    struct FolderCase {
        const char* name;
        std::function<void(const QString&)> prepare;
        bool usable;
    };
    const FolderCase cases[] = {
        { "missing", [](const QString&) {}, true },
        { "too_open",
            [](const QString& f) {
                QDir().mkpath(f);
                ::chmod(QFile::encodeName(f).constData(), 0777);
            },
            true },
        { "symlink", [this](const QString& f) { QFile::link(env.root(), f); }, false },
        { "plain_file",
            [](const QString& f) {
                QFile file(f);
                file.open(QIODevice::WriteOnly);
            },
            false },
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own base folder, so what one case created does not affect the next.
        const QString base = runtime + u"/"_s + QString::fromLatin1(c.name);
        QDir().mkpath(base);
        env.set("XDG_RUNTIME_DIR", base);
        c.prepare(base + u"/dayvane"_s);
        const QString folder = InstanceChannel::runtimeFolder();
        if (c.usable) {
            EXPECT_EQ(folder, base + u"/dayvane"_s);
            // A missing folder is created and a too-open one is tightened; both end at mode 0700.
            EXPECT_EQ(folderMode(folder), 0700u);
        } else {
            // A symlink or a plain file in place of the folder is rejected: the folder comes back
            // empty and claim reports Unavailable.
            EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
            EXPECT_EQ(InstanceChannel(Class, Title).claim(), InstanceChannel::Claim::Unavailable);
        }
    }
}

TEST_F(InstanceChannelTest, FallsBackToTheUsersTmpFolderWithoutARuntimeFolder)
{
    const QString fallback = u"/tmp/dayvane-"_s + QString::number(::getuid());
    // An empty XDG_RUNTIME_DIR and one naming a folder that does not exist both fall back to the
    // per-user folder under /tmp, created with mode 0700.
    for (const QString& runtimeDir : { QString(), env.root() + u"/missing"_s }) {
        SCOPED_TRACE(runtimeDir.toStdString());
        env.set("XDG_RUNTIME_DIR", runtimeDir);
        EXPECT_EQ(InstanceChannel::runtimeFolder(), fallback);
        EXPECT_EQ(folderMode(fallback), 0700u);
    }
}

} // namespace
