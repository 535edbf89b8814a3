/*
 * Tests modGlobal::Main, the start-up decision, inside a temporary environment. Each run captures
 * the instance channel that Main hands over on a continuing start, and it records every launch
 * Main asks for instead of running it. A MessageSink listening on a claimed InstanceChannel plays
 * an already running instance and records which request numbers reach it. The second test writes a
 * hive file before Main and checks which first-run imports are launched and which Settings values
 * remain afterwards. SetUp creates the runtime folder and the environment variables before any
 * channel is made.
 */
#include "app/modGlobal.h"

#include "../support/TempEnvironment.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/platform/WindowMessageEvent.h"
#include "shell/registry/Registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Receives the WindowMessageEvent objects that a listening InstanceChannel delivers and keeps
// their message numbers in arrival order. Any other event goes to QObject's own handling.
class MessageSink final : public QObject {
public:
    // Compared as a whole with the expected list, so both order and repeats matter.
    std::vector<quint32> messages;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WindowMessageEvent::eventType())
            return QObject::event(e);
        // Returning true marks the event as handled, so it goes no further.
        messages.push_back(static_cast<WindowMessageEvent*>(e)->message());
        return true;
    }
};

// Runs the event loop for a fixed 200 ms in slices of at most 20 ms, rather than until a condition
// holds. A case that expects no message therefore still gives a late one time to arrive and be
// counted.
void drainEvents()
{
    QDeadlineTimer deadline(200);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class ModGlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist before XDG_RUNTIME_DIR points at it. The ASSERT stops the test in
        // SetUp if it cannot be made.
        ASSERT_TRUE(QDir().mkpath(env.root() + u"/run"_s));
        env.set("XDG_RUNTIME_DIR", env.root() + u"/run"_s);
        // The expected importer arguments in the first-run test are built from programDir(), the
        // same folder set here.
        env.set("DAYVANE_PROGRAM_DIR", programDir());
    }

    QString programDir() const { return env.root() + u"/program"_s; }

    // Writes the .reg text format: the fixed header line, a blank line, then the body. QFile's
    // WriteOnly truncates, so an empty body leaves a hive with only the header.
    void writeHive(const QString& body)
    {
        QFile file(env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n" + body.toUtf8());
    }

    // Main gets two callbacks. The first stores the handed-over channel in loaded. The second
    // records the program and its arguments as one list and reports success, so no process is ever
    // started.
    modGlobal::StartOutcome runMain(const QString& commandText)
    {
        return modGlobal::Main(
            commandText, [this](std::unique_ptr<InstanceChannel> channel) { loaded = std::move(channel); },
            [this](const QString& program, const QStringList& arguments) {
                launches.push_back(QStringList { program } + arguments);
                return true;
            });
    }

    TempEnvironment env;
    // Stays null after an ending start, which is how the first test tells the two outcomes apart.
    std::unique_ptr<InstanceChannel> loaded;
    std::vector<QStringList> launches;
};

// One row of the command table: the command text, whether another instance holds the channel, and
// the expected outcome.
struct CommandCase {
    const char* name;
    QString commandText;
    bool instanceRunning;
    modGlobal::StartOutcome outcome;
    std::vector<quint32> requestsSeen; // by the running instance
};

// Eight cases cross four command texts with whether another instance holds the channel. Only the
// exact lower-case "/uninstall" counts as uninstall; "/UNINSTALL" and "/uninstall x" act like a
// plain start. Without an instance, "/uninstall" ends and the others run. With one, every start
// ends, sending 1025 for the exact text and 1026 otherwise.
TEST_F(ModGlobalTest, CommandLineAgainstARunningInstanceOrNone)
{
    using O = modGlobal::StartOutcome;
    const CommandCase cases[] = {
        { "plain_start", QString(), false, O::Running, {} },
        { "uninstall_without_instance", u"/uninstall"_s, false, O::Ended, {} },
        { "upper_case_is_no_uninstall", u"/UNINSTALL"_s, false, O::Running, {} },
        { "trailing_text_is_no_uninstall", u"/uninstall x"_s, false, O::Running, {} },
        // A duplicate tells the running instance that the user looks for it (1026); it still ends at once.
        { "duplicate", QString(), true, O::Ended, { 1026u } },
        { "uninstall", u"/uninstall"_s, true, O::Ended, { 1025u } },
        { "upper_case_is_a_duplicate", u"/UNINSTALL"_s, true, O::Ended, { 1026u } },
        { "trailing_text_is_a_duplicate", u"/uninstall x"_s, true, O::Ended, { 1026u } },
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fixture members carry over between loop passes, so they are cleared before each run.
        loaded.reset();
        launches.clear();
        MessageSink sink;
        // Built in every case but claimed only when the case wants a running instance. Otherwise
        // the identity is left for Main to claim.
        InstanceChannel running(modGlobal::MainWindowClass, modGlobal::MainWindowTitle);
        if (c.instanceRunning) {
            ASSERT_EQ(running.claim(), InstanceChannel::Claim::Claimed);
            ASSERT_TRUE(running.listen(&sink));
        }

        EXPECT_EQ(runMain(c.commandText), c.outcome);
        // Requests arrive through the event loop, so the sink is read only after draining.
        drainEvents();
        EXPECT_EQ(sink.messages, c.requestsSeen);
        if (c.outcome == O::Running) {
            ASSERT_NE(loaded, nullptr);
            EXPECT_TRUE(loaded->isClaimed());
            EXPECT_EQ(launches.size(), 2u); // empty hive: first run
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_TRUE(launches.empty());
            // This loop writes no hive, so any file at the registry path was made by Main.
            EXPECT_FALSE(QFileInfo::exists(env.registryPath())) << "an ending start touched the registry";
        }
    }
}

// int35 and int36 are the Settings values read back after Main. A null QString is expected where
// the value does not exist.
struct FirstRunCase {
    const char* name;
    QString hive;
    bool imports;
    QString int35; // after Main
    QString int36;
};

// Whether Main launches the imports depends only on the Ticker key's FontName value. Without it,
// notes.reg and then ticker.reg are imported with /S, whatever else the hive holds; with it,
// nothing is launched. Stored Settings values keep their text. A Settings key lacking Int35 or
// Int36, or holding an empty one, reads back "0", while a hive without that key leaves both
// absent.
TEST_F(ModGlobalTest, FirstRunImportFollowsTheFontNameMarker)
{
    const QString settings
        = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n\"Int35\"=dword:00000003\r\n"
          u"\"Int36\"=dword:00000001\r\n\r\n"_s;
    const QString marker
        = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n\"FontName\"=\"Courier\"\r\n\r\n"_s;
    // A Ticker key holding another value but no FontName, so the import still happens.
    const QString emptyTicker
        = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n\"FontSize\"=dword:9\r\n\r\n"_s;
    const QString emptySettings = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n\r\n"_s;
    // Int35 is present and Int36 is an empty string; after Main they read "1" and "0".
    const QString halfSettings = u"[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
                                 u"\"Int35\"=dword:00000001\r\n\"Int36\"=\"\"\r\n\r\n"_s;
    const FirstRunCase cases[] = {
        // Values the organizer stored are its choices, even while the marker is missing.
        { "settings_present", settings, true, u"3"_s, u"1"_s },
        { "settings_key_without_values", emptySettings, true, u"0"_s, u"0"_s },
        { "one_value_missing_one_empty", halfSettings, true, u"1"_s, u"0"_s },
        { "settings_key_absent", QString(), true, QString(), QString() },
        { "marker_missing_other_ticker_values_present", settings + emptyTicker, true, u"3"_s, u"1"_s },
        { "marker_missing_settings_key_only", emptySettings + emptyTicker, true, u"0"_s, u"0"_s },
        { "marker_present_other_keys_missing", marker, false, QString(), QString() },
        { "marker_present_settings_untouched", settings + marker, false, u"3"_s, u"1"_s },
    };
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        loaded.reset();
        launches.clear();
        // Each case rewrites the whole hive, so nothing written by an earlier Main survives into
        // the next case.
        writeHive(c.hive);

        ASSERT_EQ(runMain(QString()), modGlobal::StartOutcome::Running);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Settings, u"Int35"_s), c.int35);
        EXPECT_EQ(Registry::ReadRegistryValue(RegistryKeys::Settings, u"Int36"_s), c.int36);
        if (c.imports) {
            // The importer path comes from modGlobal itself, so the test fixes only the arguments
            // and their order.
            const QString importer = modGlobal::ImporterPath();
            const std::vector<QStringList> expected = {
                { importer, u"/S"_s, programDir() + u"/notes.reg"_s },
                { importer, u"/S"_s, programDir() + u"/ticker.reg"_s },
            };
            EXPECT_EQ(launches, expected);
        } else {
            EXPECT_TRUE(launches.empty());
        }
    }
}

} // namespace
