#include "../support/ProgramTest.h"
#include "../support/TempEnvironment.h"
#include "../support/XDesktop.h"
#include "app/modGlobal.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/registry/AppSettings.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// The whole program as separate processes: single instance, "/uninstall", recovery after a crash, and
// the first-run import of the installation's default settings.
namespace {

class StartupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        channel = std::make_unique<InstanceChannel>(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
    }

    std::string storeText() const
    {
        QFile file(env.registryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(no store)");
    }

    /** True when an instance accepts connections on the channel. */
    bool listening() const
    {
        QLocalSocket socket;
        socket.connectToServer(channel->socketPath());
        return socket.waitForConnected(200);
    }

    /** Starts the first instance and waits until it is idle (channel listening). */
    QProcess* startInstance()
    {
        QProcess* first = start({});
        EXPECT_TRUE(
            waitUntil([&] { return listening() || first->state() == QProcess::NotRunning; }, StartPatience));
        EXPECT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();
        EXPECT_TRUE(listening());
        return first;
    }

    /** Runs the program with the arguments and expects it to end at once by itself, with code 0. */
    void runToEnd(const QStringList& arguments)
    {
        QProcess* p = start(arguments);
        ASSERT_TRUE(p->waitForFinished(Patience)) << "did not end by itself";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    /** Ends the instance with "/uninstall" and expects it to leave through its exit path within a second,
     *  taking its channel along. */
    void uninstall(QProcess* instance)
    {
        ProgramTest::uninstall(instance, 1000);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(QFileInfo::exists(channel->socketPath())) << "the channel outlived the instance";
    }

    std::unique_ptr<InstanceChannel> channel;
};

TEST_F(StartupTest, StartsWithoutAnInstanceUnlessTheCommandIsExactlyUninstall)
{
    struct Case {
        const char* name;
        QStringList arguments;
        bool becomesInstance;
    };
    const Case cases[] = {
        // First, while the store does not exist yet.
        { "uninstall", { u"/uninstall"_s }, false },
        { "no_arguments", {}, true },
        { "upper_case", { u"/UNINSTALL"_s }, true },
        { "trailing_text", { u"/uninstall"_s, u"x"_s }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.becomesInstance) {
            QProcess* instance = startInstance();
            uninstall(instance);
        } else {
            runToEnd(c.arguments);
            EXPECT_FALSE(listening());
            EXPECT_FALSE(QFileInfo::exists(env.registryPath()))
                << "an uninstall without instance touched the store";
        }
    }
}

TEST_F(StartupTest, AgainstARunningInstanceOnlyExactUninstallEndsIt)
{
    struct Case {
        const char* name;
        QStringList arguments;
    };
    // Each of these is a duplicate: it ends at once and the running instance is left alone.
    const Case duplicates[] = {
        { "no_arguments", {} },
        { "upper_case", { u"/UNINSTALL"_s } },
        { "trailing_text", { u"/uninstall"_s, u"x"_s } },
        { "other_argument", { u"--help"_s } },
    };
    QProcess* instance = startInstance();
    for (const Case& c : duplicates) {
        SCOPED_TRACE(c.name);
        runToEnd(c.arguments);
        // A request would have ended the instance within a few milliseconds.
        EXPECT_FALSE(instance->waitForFinished(300)) << "a duplicate ended the instance";
        EXPECT_TRUE(listening());
    }

    AppSettings::write(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"5"_s);
    uninstall(instance);
    // Exit resets the cascade of new notes: the instance went through its exit path, not just away.
    EXPECT_EQ(
        AppSettings::read(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"missing"_s), u"0"_s);
}

TEST_F(StartupTest, ANewStartWorksAfterTheInstanceWasKilled)
{
    QProcess* first = startInstance();
    first->kill(); // SIGKILL: nothing is cleaned up
    ASSERT_TRUE(first->waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(channel->socketPath()))
        << "the killed instance left no stale socket to test with";

    QProcess* second = startInstance();
    runToEnd({});
    EXPECT_FALSE(second->waitForFinished(300)) << "the duplicate ended the new instance";
    uninstall(second);
}

TEST_F(StartupTest, TheSystemsRequestToEndRunsTheExitPath)
{
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signalNumber);
        {
            HiveStore hive(env.registryPath());
            SettingsStore(hive).write(Setting::NoteCount, 5);
        }
        QProcess* instance = startInstance();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(::kill(pid_t(instance->processId()), signalNumber), 0);
        ASSERT_TRUE(instance->waitForFinished(Patience)) << "still running";
        EXPECT_EQ(instance->exitStatus(), QProcess::NormalExit) << "killed by the signal instead of exiting";
        EXPECT_EQ(instance->exitCode(), 0);
        // Exit's own steps: "NoteCount" reset, the channel closed.
        HiveStore hive(env.registryPath());
        EXPECT_EQ(SettingsStore(hive).read(Setting::NoteCount), u"0"_s) << storeText();
        EXPECT_FALSE(QFileInfo::exists(channel->socketPath())) << "the channel outlived the instance";
    }
}

TEST_F(StartupTest, SimultaneousStartsLeaveExactlyOneInstance)
{
    constexpr int Starts = 4;
    std::vector<QProcess*> processes;
    for (int i = 0; i < Starts; ++i)
        processes.push_back(start({}));
    auto running = [&] {
        return std::count_if(
            processes.begin(), processes.end(), [](QProcess* p) { return p->state() != QProcess::NotRunning; });
    };
    ASSERT_TRUE(waitUntil([&] { return running() <= 1 && listening(); }, StartPatience));
    ASSERT_EQ(running(), 1);
    QProcess* instance = nullptr;
    for (QProcess* p : processes) {
        if (p->state() == QProcess::NotRunning) {
            EXPECT_EQ(p->exitCode(), 0);
        } else {
            instance = p;
        }
    }
    ASSERT_NE(instance, nullptr);
    uninstall(instance);
}

TEST_F(StartupTest, OddRuntimeFoldersStillAllowOnlyOneInstance)
{
    struct Case {
        const char* name;
        // Makes the conditions under the case's own folder and returns the runtime folder to announce.
        std::function<QString(const QString&)> prepare;
    };
    const Case cases[] = {
        { "symlink",
            [this](const QString& base) {
                QFile::link(env.root(), base + u"/dayvane"_s);
                return base;
            } },
        { "plain_file",
            [](const QString& base) {
                QFile file(base + u"/dayvane"_s);
                file.open(QIODevice::WriteOnly);
                return base;
            } },
        { "read_only_system_folder", [](const QString&) { return u"/proc"_s; } },
        { "relative", [](const QString&) { return u"run"_s; } },
        { "too_long_for_a_socket",
            [](const QString& base) {
                const QString deep = base + u"/"_s + QString(100, u'x');
                QDir().mkpath(deep);
                return deep;
            } },
    };
    // The fallback folder of these starts stays inside the test.
    ASSERT_TRUE(QDir().mkpath(env.root() + u"/tmp"_s));
    env.set("TMPDIR", env.root() + u"/tmp"_s);
    // Instance and later starts each run in their own working folder, both with a "run" folder in it.
    const QString workA = env.root() + u"/workA"_s;
    const QString workB = env.root() + u"/workB"_s;
    for (const QString& work : { workA, workB })
        ASSERT_TRUE(QDir().mkpath(work + u"/run"_s));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = env.root() + u"/run/"_s + QString::fromLatin1(c.name);
        ASSERT_TRUE(QDir().mkpath(base));
        env.set("XDG_RUNTIME_DIR", c.prepare(base));
        channel = std::make_unique<InstanceChannel>(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);

        workingFolder = workA;
        QProcess* instance = startInstance();
        workingFolder = workB;
        QProcess* duplicate = start({});
        ASSERT_TRUE(duplicate->waitForFinished(5000)) << "a second instance runs beside the first";
        EXPECT_EQ(duplicate->exitCode(), 0);
        EXPECT_EQ(instance->state(), QProcess::Running);
        uninstall(instance);
        workingFolder.clear();
    }
}

TEST_F(StartupTest, UninstallThatCannotReachTheInstanceFailsLoudly)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* complaint;
    };
    const Case cases[] = {
        // An instance that holds the identity but does not answer (still starting, or hung before listening).
        { "instance_not_answering", [this] { ASSERT_EQ(channel->claim(), InstanceChannel::Claim::Claimed); },
            "could not be reached" },
        // Every place for the channel is taken, so a running instance cannot even be looked for.
        { "no_private_folder_anywhere",
            [this] {
                channel->close();
                const QString taken = env.root() + u"/taken"_s;
                ASSERT_TRUE(QDir().mkpath(taken));
                for (const QString& name : { u"dayvane-"_s + QString::number(::getuid()),
                         u".dayvane-"_s + QSysInfo::machineHostName() }) {
                    QFile file(taken + u"/"_s + name);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                }
                env.set("XDG_RUNTIME_DIR", u"/proc"_s);
                env.set("TMPDIR", taken);
                env.set("HOME", taken);
            },
            "no private folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QProcess* p = start({ u"/uninstall"_s });
        ASSERT_TRUE(p->waitForFinished(10000)) << "did not end by itself";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p->exitCode(), 0) << "a request that could not be delivered passed for done";
        EXPECT_THAT(p->readAllStandardError().toStdString(), ::testing::HasSubstr(c.complaint));
    }
}

struct ImportCase {
    const char* name;
    QString hive; // store before the start, after the header
    QString int35; // expected once the imports are done
};

TEST_F(StartupTest, FirstRunImportsTheDefaultsFromTheProgramFolder)
{
    const QString settingsKey = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"_s;
    const QString organizerChoices = u"\"Int35\"=dword:00000001\r\n\"Int36\"=dword:00000001\r\n\r\n"_s;
    const ImportCase cases[] = {
        // The first run resets only what the organizer has not chosen yet.
        { "settings_key_empty", settingsKey + u"\r\n"_s, u"0"_s },
        { "organizer_choices_kept", settingsKey + organizerChoices, u"1"_s },
        { "settings_key_absent", QString(), QString() },
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile hive(env.registryPath());
        ASSERT_TRUE(hive.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hive.write("Windows Registry Editor Version 5.00\r\n\r\n" + c.hive.toUtf8());
        hive.close();

        QProcess* instance = startInstance();
        // The importers run beside the start-up and nothing waits for them; the test does.
        ASSERT_TRUE(waitUntil(
            [] {
                return !Registry::ReadRegistryValue(RegistryKeys::Ticker, u"BackGround2"_s).isEmpty()
                    && !Registry::ReadRegistryValue(RegistryKeys::Note, u"DescFontStyle"_s).isEmpty();
            },
            StartPatience))
            << "notes.reg and ticker.reg were not both imported; the store holds:\n"
            << storeText();
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Microsoft Sans Serif"_s);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Ticker, u"BackGround2"_s), u"16770790"_s);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Note, u"BackGround"_s), u"12648447"_s);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Note, u"HeaderFontName"_s), u"Arial"_s);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Settings, u"Int35"_s), c.int35);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Settings, u"Int36"_s), c.int35);
        uninstall(instance);
    }
}

TEST_F(StartupTest, AStoreWithTheMarkerIsNotImportedAgain)
{
    // Defaults that would be seen if they were imported.
    QFile notes(programDir() + u"/notes.reg"_s);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notes.write(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Note]\r\n"
        "\"HeaderFontName\"=\"Imported\"\r\n");
    notes.close();
    QFile hive(env.registryPath());
    ASSERT_TRUE(hive.open(QIODevice::WriteOnly));
    hive.write(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
        "\"FontName\"=\"Courier\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
        "\"Int35\"=dword:00000001\r\n");
    hive.close();

    QProcess* instance = startInstance();
    uninstall(instance);
    // An import would have been started before the instance listened; give it time to show.
    waitUntil([] { return false; }, 500); // just let time pass
    EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Note, u"HeaderFontName"_s), QString());
    EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Courier"_s);
    EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Settings, u"Int35"_s), u"1"_s);
}

} // namespace
