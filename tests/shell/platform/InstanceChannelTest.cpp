/*
 * Tests InstanceChannel, which lets one process per user hold an identity named by a window class
 * and title. Later processes send window-style messages to the holder over a Unix socket in a
 * private runtime folder. claim() answers Claimed, Busy or Unavailable, and listen() delivers each
 * post() to a target object as a WindowMessageEvent. close() removes the socket and frees the
 * identity. The folder comes from XDG_RUNTIME_DIR, else a per-user folder in TMPDIR or /tmp, else
 * one in HOME, and ends up a real folder of mode 0700.
 */
#include "shell/platform/InstanceChannel.h"

#include "../../support/TempEnvironment.h"
#include "shell/platform/WindowMessageEvent.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Window class and title that together name the identity under test.
const QString Class = u"ThunderRT6FormDC"_s;
const QString Title = u"Dayvane Sticky Notes and Schedule Ticker"_s;

// One delivered message as the sink received it.
struct Received {
    quint32 message;
    qint32 wParam;
    qint32 lParam;
};

class MessageSink final : public QObject {
public:
    std::vector<Received> messages;

protected:
    // Only WindowMessageEvent is recorded and accepted; every other event goes to QObject's own
    // handling.
    bool event(QEvent* e) override
    {
        if (e->type() != WindowMessageEvent::eventType())
            return QObject::event(e);
        const auto* m = static_cast<WindowMessageEvent*>(e);
        messages.push_back({ m->message(), m->wParam(), m->lParam() });
        return true;
    }
};

// Returns true as soon as the condition holds and false once the deadline passes. Events are
// processed in 20 ms slices meanwhile, so the channel's socket can deliver.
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
    // lstat does not follow links, so a planted symlink never shows its target's 0700. A missing
    // path leaves st zeroed and yields 0.
    struct stat st { };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with a usable runtime folder of its own and a private temporary
        // folder.
        runtime = env.root() + u"/run"_s;
        ASSERT_TRUE(QDir().mkpath(runtime));
        env.set("XDG_RUNTIME_DIR", runtime);
        // Where the fallback lands: private to this test, not the machine's shared /tmp.
        temp = env.root() + u"/tmp"_s;
        ASSERT_TRUE(QDir().mkpath(temp));
        env.set("TMPDIR", temp);
    }

    TempEnvironment env;
    QString runtime;
    QString temp;
};

TEST_F(InstanceChannelTest, NameDependsOnClassTitleAndUser)
{
    // The name is stable for the same class and title and changes with either. It ends with -uid,
    // so two users never share it.
    const QString name = InstanceChannel::channelName(Class, Title);
    EXPECT_EQ(name, InstanceChannel::channelName(Class, Title));
    EXPECT_NE(name, InstanceChannel::channelName(u"OtherClass"_s, Title));
    EXPECT_NE(name, InstanceChannel::channelName(Class, u"Other title"_s));
    EXPECT_TRUE(name.endsWith(u"-"_s + QString::number(::getuid()))) << name.toStdString();
}

TEST_F(InstanceChannelTest, OnlyOneProcessHoldsTheIdentity)
{
    InstanceChannel first(Class, Title);
    // A second channel of the same identity is refused even inside one process, while a different
    // title is a separate identity.
    InstanceChannel second(Class, Title);
    InstanceChannel otherTitle(Class, u"Other title"_s);
    EXPECT_EQ(first.claim(), InstanceChannel::Claim::Claimed);
    EXPECT_EQ(second.claim(), InstanceChannel::Claim::Busy);
    EXPECT_EQ(otherTitle.claim(), InstanceChannel::Claim::Claimed);
    // Closing the holder frees the identity, so a channel that was Busy can claim it on a later
    // try.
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
    // The client never claims; post() only connects to the holder's socket.
    ASSERT_TRUE(client.post(1025, 0, 0));
    // Extreme values check that the message number stays unsigned 32-bit and that the parameters
    // keep their sign.
    ASSERT_TRUE(client.post(0xFFFFFFFFu, -7, 123456789));
    ASSERT_TRUE(waitFor([&] { return sink.messages.size() >= 2; }));
    // Exactly two messages arrive, with nothing duplicated or split.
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
    // With nobody listening, post() returns false instead of blocking the test.
    EXPECT_FALSE(client.post(1025, 0, 0, 100));
}

TEST_F(InstanceChannelTest, CloseRemovesTheSocketAndReleasesTheLock)
{
    MessageSink sink;
    InstanceChannel server(Class, Title);
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    ASSERT_TRUE(server.listen(&sink));
    // listen() creates a socket file at socketPath(), which close() must remove.
    ASSERT_TRUE(QFileInfo::exists(server.socketPath()));
    server.close();
    EXPECT_FALSE(QFileInfo::exists(server.socketPath()));
    InstanceChannel next(Class, Title);
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
    // The new holder has not listened, so a post finds nothing to reach.
    EXPECT_FALSE(next.post(1025, 0, 0, 100));
}

TEST_F(InstanceChannelTest, SocketLeftByAKilledInstanceDoesNotBlock)
{
    InstanceChannel server(Class, Title);
    // A bound socket whose owner is gone: the file stays, nobody accepts on it.
    const QByteArray path = QFile::encodeName(server.socketPath());
    // Binding and closing without listen leaves a socket file that refuses connections, like one
    // left behind by a killed instance.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(server.socketPath()));

    MessageSink sink;
    // claim() and listen() must take over the stale path, and a post then reaches the new
    // listener.
    ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
    ASSERT_TRUE(server.listen(&sink));
    InstanceChannel client(Class, Title);
    ASSERT_TRUE(client.post(1025, 0, 0));
    EXPECT_TRUE(waitFor([&] { return !sink.messages.empty(); }));
}

TEST_F(InstanceChannelTest, RequestsOfAnotherUserAreRefused)
{
    // Switching to another user id needs root, so the test is skipped otherwise.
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
    // The child becomes another user, so its request comes from a different peer on the same
    // socket.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls in the child of a threaded process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // The exit codes tell the failures apart: 2 for changing user, 3 for connecting, 4 for a
        // short write, and 0 when the whole request was sent.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        ::_exit(::write(fd, shutdownRequest, sizeof shutdownRequest) == sizeof shutdownRequest ? 0 : 4);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit 0 means the foreign request reached the socket, so only the server's own check of the
    // peer can stop it.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user did not get as far as the channel";

    InstanceChannel client(Class, Title);
    // Our post is sent after the foreign one, so a foreign request that had been accepted would be
    // the first message recorded.
    ASSERT_TRUE(client.post(7, 8, 9));
    ASSERT_TRUE(waitFor([&] { return !sink.messages.empty(); }));
    waitFor([] { return false; }, 200); // a request let through would arrive by now
    // Exactly one message is present, and it is ours.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].message, 7u);
}

TEST_F(InstanceChannelTest, StartedProcessesDoNotInheritTheLock)
{
    qint64 pid = 0;
    {
        InstanceChannel server(Class, Title);
        ASSERT_EQ(server.claim(), InstanceChannel::Claim::Claimed);
        // The child process is started while the identity is held, so it could only keep the
        // identity by inheriting something from this process.
        ASSERT_TRUE(QProcess::startDetached(u"sleep"_s, { u"30"_s }, QString(), &pid));
    }
    // The holder was destroyed at the end of the block while the child still runs. Claiming again
    // shows the child does not hold the identity.
    InstanceChannel next(Class, Title);
    EXPECT_EQ(next.claim(), InstanceChannel::Claim::Claimed);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

/** Two channels of the same identity, each made and claimed from its own working folder as two processes
 *  would: only one may hold the identity, and the other must reach it. */
void expectOneReachableInstance(const QString& workA, const QString& workB)
{
    // The working folder is switched between the two channels, so any path built relative to it
    // would differ between them. It is restored before the checks.
    const QString before = QDir::currentPath();
    MessageSink sink;
    ASSERT_TRUE(QDir::setCurrent(workA));
    InstanceChannel first(Class, Title);
    const InstanceChannel::Claim firstClaim = first.claim();
    const bool listening = first.listen(&sink);
    ASSERT_TRUE(QDir::setCurrent(workB));
    InstanceChannel second(Class, Title);
    const InstanceChannel::Claim secondClaim = second.claim();
    // The post is sent before any events are processed; the sink is only checked after the working
    // folder is restored.
    const bool posted = second.post(1025, 0, 0, 500);
    ASSERT_TRUE(QDir::setCurrent(before));

    EXPECT_EQ(firstClaim, InstanceChannel::Claim::Claimed);
    EXPECT_EQ(secondClaim, InstanceChannel::Claim::Busy);
    EXPECT_TRUE(listening) << first.socketPath().toStdString();
    EXPECT_TRUE(posted) << "the request was not delivered";
    EXPECT_TRUE(waitFor([&] { return !sink.messages.empty(); }, 2000));
    EXPECT_EQ(second.socketPath(), first.socketPath());
    // The encoded socket path must be shorter than sun_path so it fits together with its
    // terminating null byte.
    EXPECT_LT(QFile::encodeName(first.socketPath()).size(), qsizetype(sizeof(sockaddr_un::sun_path)));
}

TEST_F(InstanceChannelTest, OddRuntimeFoldersStillGiveOneReachableInstance)
{
    struct FolderCase {
        const char* name;
        // Makes the conditions under the case's own folder and returns the runtime folder to announce.
        std::function<QString(const QString&)> prepare;
        bool runtimeUsable; // else the per-user folder in the temporary folder takes over
        // Marks cases that rely on permissions being enforced, which root bypasses.
        bool needsNonRoot = false;
    };
    // Each case shapes a folder under the runtime root and announces a runtime folder. When that
    // folder is usable, the channel folder is the subfolder inside it; otherwise the fallback in
    // TMPDIR is used.
    const FolderCase cases[] = {
        { "missing", [](const QString& base) { return base; }, true },
        { "too_open",
            [](const QString& base) {
                // An existing subfolder open to everyone is still used, and the mode check below
                // shows it is tightened to 0700.
                QDir().mkpath(base + u"/dayvane"_s);
                ::chmod(QFile::encodeName(base + u"/dayvane"_s).constData(), 0777);
                return base;
            },
            true },
        { "symlink",
            [this](const QString& base) {
                // A subfolder that is a link to another folder is rejected instead of followed.
                QFile::link(env.root(), base + u"/dayvane"_s);
                return base;
            },
            false },
        { "plain_file",
            [](const QString& base) {
                QFile file(base + u"/dayvane"_s);
                file.open(QIODevice::WriteOnly);
                return base;
            },
            false },
        { "unwritable",
            [](const QString& base) {
                ::chmod(QFile::encodeName(base).constData(), 0500);
                return base;
            },
            false, true },
        { "read_only_system_folder", [](const QString&) { return u"/proc"_s; }, false },
        { "relative", [](const QString&) { return u"run"_s; }, false },
        { "too_long_for_a_socket",
            [](const QString& base) {
                // A base more than 100 characters longer leaves no room for the socket path within
                // sun_path.
                const QString deep = base + u"/"_s + QString(100, u'x');
                QDir().mkpath(deep);
                return deep;
            },
            false },
        { "unset", [](const QString&) { return QString(); }, false },
    };
    const QString workA = env.root() + u"/workA"_s;
    const QString workB = env.root() + u"/workB"_s;
    // A relative runtime folder would name a different folder from each working folder.
    for (const QString& work : { workA, workB })
        ASSERT_TRUE(QDir().mkpath(work + u"/run"_s));
    // The fallback is shared by all rejected cases and stays in place once made.
    const QString fallback = temp + u"/dayvane-"_s + QString::number(::getuid());

    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::getuid() == 0)
            continue; // root writes anywhere
        // Each case gets its own base, created before prepare runs, so the missing case means only
        // the subfolder is absent.
        const QString base = runtime + u"/"_s + QString::fromLatin1(c.name);
        QDir().mkpath(base);
        const QString announced = c.prepare(base);
        env.set("XDG_RUNTIME_DIR", announced);
        const QString expected = c.runtimeUsable ? announced + u"/dayvane"_s : fallback;

        EXPECT_EQ(InstanceChannel::runtimeFolder().toStdString(), expected.toStdString());
        // Whichever folder is chosen ends up with mode 0700.
        EXPECT_EQ(folderMode(expected), 0700u);
        expectOneReachableInstance(workA, workB);
        ::chmod(QFile::encodeName(base).constData(), 0700);
    }
}

TEST_F(InstanceChannelTest, HomeFolderServesWhenTheTemporaryFolderIsTaken)
{
    // With no runtime folder and the TMPDIR fallback taken by a symlink, a folder in HOME named
    // after the host is used.
    env.set("XDG_RUNTIME_DIR", QString());
    const QString uid = QString::number(::getuid());
    QFile::link(env.root(), temp + u"/dayvane-"_s + uid);
    const QString home = env.root() + u"/home"_s;
    ASSERT_TRUE(QDir().mkpath(home));
    env.set("HOME", home);

    const QString folder = InstanceChannel::runtimeFolder();
    EXPECT_EQ(folder.toStdString(), (home + u"/.dayvane-"_s + QSysInfo::machineHostName()).toStdString());
    EXPECT_EQ(folderMode(folder), 0700u);
    // Two channels made from different working folders must still share this folder's socket.
    expectOneReachableInstance(env.root(), home);
}

TEST_F(InstanceChannelTest, FoldersThatCannotBeMadePrivateAreNeverUsed)
{
    // Every place is taken by a link to a folder that is not ours to fill, or by a file.
    const QString foreign = env.root() + u"/foreign"_s;
    ASSERT_TRUE(QDir().mkpath(foreign));
    // Links at the runtime and TMPDIR candidates and a plain file at the HOME candidate leave no
    // usable folder.
    ASSERT_TRUE(QFile::link(foreign, runtime + u"/dayvane"_s));
    ASSERT_TRUE(QFile::link(foreign, temp + u"/dayvane-"_s + QString::number(::getuid())));
    const QString home = env.root() + u"/home"_s;
    ASSERT_TRUE(QDir().mkpath(home));
    QFile taken(home + u"/.dayvane-"_s + QSysInfo::machineHostName());
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    env.set("HOME", home);

    // Having no folder at all is reported as an empty path.
    EXPECT_EQ(InstanceChannel::runtimeFolder().toStdString(), "");
    InstanceChannel channel(Class, Title);
    // Without a folder, claim() answers Unavailable rather than Busy, and post() fails.
    EXPECT_EQ(channel.claim(), InstanceChannel::Claim::Unavailable);
    EXPECT_FALSE(channel.post(1025, 0, 0, 100));
    // Nothing was created through the planted links.
    EXPECT_TRUE(QDir(foreign).isEmpty()) << "something was made through a planted link";
}

TEST_F(InstanceChannelTest, FallsBackToTheUsersTmpFolderWithoutARuntimeFolder)
{
    // With TMPDIR empty the fallback lies in /tmp itself, so this test creates its folder there.
    const QString fallback = u"/tmp/dayvane-"_s + QString::number(::getuid());
    env.set("TMPDIR", QString());
    // Unset, non-existent and relative runtime folders all lead to the fallback; a runtime folder
    // that does not exist is not used.
    for (const QString& runtimeDir : { QString(), env.root() + u"/missing"_s, u"relative"_s }) {
        SCOPED_TRACE(runtimeDir.toStdString());
        env.set("XDG_RUNTIME_DIR", runtimeDir);
        EXPECT_EQ(InstanceChannel::runtimeFolder().toStdString(), fallback.toStdString());
        EXPECT_EQ(folderMode(fallback), 0700u);
    }
}

} // namespace
