/*
 * Exercises OrganizerLink, which reads flag values under the organizer's Ticker and Note keys
 * through a SettingsStore over a HiveStore. It emits one signal per raised flag. check() does one
 * pass over all flags, while start() runs timed polls and a watch on the hive file until stop().
 * The fixture connects every signal to a receiver that logs the flag's name and, by default,
 * writes 0 back; that write is how a handled flag is cleared.
 */
#include "shell/link/OrganizerLink.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** The organizer's keys with the given value lines under Ticker and Note. */
QByteArray hiveText(const QByteArray& tickerValues = {}, const QByteArray& noteValues = {})
{
    // Puts the Ticker key first and the Note key second. An Update value under Ticker is the
    // ticker update flag, and under Note it is the note update flag.
    return "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
        + tickerValues + "\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Note]\r\n" + noteValues + "\r\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/** Runs the event loop until the condition holds or the time is up. */
bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    // Processes events in 10 ms slices so the link's timers and file watch can fire. The final
    // check still counts a condition that turned true right at the deadline.
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

using Signal = void (OrganizerLink::*)();

// Ties a flag's logged name to the Setting that stores it and the OrganizerLink signal that
// reports it.
struct Flag {
    const char* name;
    Setting setting;
    Signal signal;
};

// Listed in the order check() emits the signals, which is the order the ordering test expects.
const Flag Flags[] = {
    { "Note Update", Setting::NoteUpdate, &OrganizerLink::noteUpdate },
    { "Launch", Setting::TickerLaunch, &OrganizerLink::launch },
    { "Ticker Update", Setting::TickerUpdate, &OrganizerLink::tickerUpdate },
    { "UpdateSettings", Setting::TickerUpdateSettings, &OrganizerLink::settingsUpdate },
};

class OrganizerLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(env.registryPath()).absolutePath()));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        // Built in dependency order: the store refers to the hive and the link refers to the
        // store. The members are declared in the same order, so the link is destroyed first.
        hive = std::make_unique<HiveStore>(env.registryPath());
        store = std::make_unique<SettingsStore>(*hive);
        link = std::make_unique<OrganizerLink>(*store, dataFolder);
        // Every signal is recorded under its flag's name; a receiver clears its flag unless told not to.
        for (const Flag& flag : Flags) {
            // flag refers to an element of the static Flags array, so capturing it by reference
            // stays valid for as long as the connection lives.
            QObject::connect(link.get(), flag.signal, link.get(), [this, &flag] {
                received << QString::fromLatin1(flag.name);
                // Writing 0 is what lowers the flag. With clearFlags false the flag stays up and
                // is reported again.
                if (clearFlags)
                    store->write(flag.setting, 0);
            });
        }
    }

    /** Only the watch is left: the polls are stopped. */
    void watchOnly()
    {
        for (const QString& name : { u"tmrNoteUpdate"_s, u"tickerPoll"_s }) {
            auto* timer = link->findChild<QTimer*>(name);
            // The timers are looked up by object name, so renaming either one inside OrganizerLink
            // breaks this helper.
            ASSERT_NE(timer, nullptr) << name.toStdString();
            timer->stop();
        }
    }

    TempEnvironment env;
    QString dataFolder = env.root() + u"/data"_s;
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<OrganizerLink> link;
    QStringList received;
    bool clearFlags = true;
};

TEST_F(OrganizerLinkTest, EachRaisedFlagGivesItsOwnSignalOnce)
{
    // Starts from a hive with both keys and no values, so only the flag written in each round is
    // up.
    ASSERT_TRUE(writeFile(env.registryPath(), hiveText()));
    for (const Flag& flag : Flags) {
        SCOPED_TRACE(flag.name);
        received.clear();
        ASSERT_EQ(store->write(flag.setting, 1), 0);
        link->check();
        EXPECT_EQ(received, QStringList { QString::fromLatin1(flag.name) });
        // The receiver wrote 0, which reads back as the text 0.
        EXPECT_EQ(store->read(flag.setting), u"0"_s);
        // Cleared by its receiver: the next look finds nothing.
        link->check();
        EXPECT_EQ(received.size(), 1);
    }
}

TEST_F(OrganizerLinkTest, FlagsRaisedTogetherComeInTheOrderOfThePolls)
{
    // All four flags are up at once and are written in a different order than they are reported.
    // The result therefore shows the poll order, not the file order.
    ASSERT_TRUE(writeFile(env.registryPath(),
        hiveText("\"Update\"=dword:00000001\r\n\"UpdateSettings\"=dword:00000001\r\n\"Launch\"=dword:00000001\r\n",
            "\"Update\"=dword:00000001\r\n")));
    link->check();
    EXPECT_EQ(received, (QStringList { u"Note Update"_s, u"Launch"_s, u"Ticker Update"_s, u"UpdateSettings"_s }));
}

TEST_F(OrganizerLinkTest, AFlagIsRaisedWhenItReadsAsTheTextOne)
{
    struct Case {
        const char* value;
        bool raised;
    };
    // A flag counts as raised only when it reads as the text 1. Dword 1 and the string 1 qualify;
    // dword 0, dword 00000011 and a missing value do not.
    const Case cases[] = { { "\"Update\"=dword:00000001\r\n", true }, { "\"Update\"=\"1\"\r\n", true },
        { "\"Update\"=dword:00000000\r\n", false }, { "\"Update\"=dword:00000011\r\n", false }, { "", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        received.clear();
        ASSERT_TRUE(writeFile(env.registryPath(), hiveText(c.value)));
        link->check();
        EXPECT_EQ(received, c.raised ? QStringList { u"Ticker Update"_s } : QStringList());
    }
}

TEST_F(OrganizerLinkTest, AFlagLeftRaisedIsReportedAgainByItsPoll)
{
    ASSERT_TRUE(writeFile(env.registryPath(), hiveText({}, "\"Update\"=dword:00000001\r\n")));
    // With the flag never cleared, each note poll reports it again; three intervals leave room for
    // at least two reports.
    clearFlags = false;
    link->start();
    EXPECT_TRUE(waitUntil([&] { return received.size() >= 2; }, 3 * OrganizerLink::tmrNoteUpdateInterval));
    // Every report is Note Update, since the Ticker key holds no values.
    EXPECT_EQ(received.count(u"Note Update"_s), received.size());
}

TEST_F(OrganizerLinkTest, AChangeOfTheHiveIsSeenThroughTheWatch)
{
    struct Case {
        const char* name;
        bool hiveAtStart; // else the organizer writes the first hive while the link runs
    };
    const Case cases[] = { { "hive there", true }, { "hive written later", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a hive file. The second case also restarts the link that the
        // first case stopped.
        QFile::remove(env.registryPath());
        received.clear();
        if (c.hiveAtStart) {
            ASSERT_TRUE(writeFile(env.registryPath(), hiveText()));
        }
        link->start();
        watchOnly();
        if (!c.hiveAtStart) {
            ASSERT_TRUE(writeFile(env.registryPath(), hiveText()));
        }
        // Another process saves the hive twice: each save puts a new file in place.
        HiveStore organizerHive(env.registryPath());
        SettingsStore organizer(organizerHive);
        // Note Update comes first, then Ticker Update, and each is awaited before the next write
        // so the two saves are seen as separate changes.
        for (const Flag& flag : { Flags[0], Flags[2] }) {
            ASSERT_EQ(organizer.write(flag.setting, 1), 0);
            const QString name = QString::fromLatin1(flag.name);
            EXPECT_TRUE(waitUntil([&] { return received.contains(name); }, 5000)) << flag.name;
        }
        // One report per save; the second report shows the watch still works after the first save
        // put a new file in place.
        EXPECT_EQ(received, (QStringList { u"Note Update"_s, u"Ticker Update"_s }));
        link->stop();
    }
}

TEST_F(OrganizerLinkTest, AStoppedLinkReportsNothing)
{
    ASSERT_TRUE(writeFile(env.registryPath(), hiveText()));
    link->start();
    link->stop();
    ASSERT_EQ(store->write(Setting::NoteUpdate, 1), 0);
    // Waits two note-poll intervals with a condition that never holds, giving any poll still
    // running time to fire.
    waitUntil([] { return false; }, 2 * OrganizerLink::tmrNoteUpdateInterval);
    EXPECT_TRUE(received.isEmpty());
}

} // namespace
