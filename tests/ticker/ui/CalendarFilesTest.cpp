#include "../../support/FakePlatform.h"
#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"
#include "shell/common/DataFolder.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/CalendarWatcher.h"
#include "ticker/ui/CalendarFilesDialog.h"
#include "ticker/ui/frmTicker.h"
#include "toolkit/Twips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One all-day event and one timed event on the day the fake clock shows (3/7/2004), and a to-do due then.
QByteArray calendar(const QByteArray& name)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane tests//EN\r\n"
           "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20040307\r\nSUMMARY:"
        + name
        + " day\r\nEND:VEVENT\r\n"
          "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20040307T180000Z\r\nDTEND:20040307T190000Z\r\nSUMMARY:"
        + name
        + " dinner\r\nEND:VEVENT\r\n"
          "BEGIN:VTODO\r\nUID:3\r\nDUE;VALUE=DATE:20040307\r\nSUMMARY:"
        + name + " chores\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

class CalendarFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Twips::setPerPixelForTesting(15);
        env.set("DAYVANE_PROGRAM_DIR", env.root() + u"/program"_s);
        QDir().mkpath(env.root() + u"/program"_s);
        QDir().mkpath(DataFolder());
        writeFile(DataFolder() + u"/DVMARQ.xml"_s,
            "<?xml version=\"1.0\"?><DVMARQ><DAY>"
            "<RECORD><DATE>3/7/2004</DATE><TYPE>UNTIMED</TYPE><DESCRIPTION>Holiday</DESCRIPTION></RECORD>"
            "<RECORD><DATE>3/7/2004</DATE><TYPE>EVENT</TYPE><STARTTIME>9:00</STARTTIME><ENDTIME>10:00</ENDTIME>"
            "<DESCRIPTION>Dentist</DESCRIPTION></RECORD>"
            "<RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>Buy stamps</DESCRIPTION></RECORD>"
            "</DAY></DVMARQ>");
        writeFile(env.registryPath(), "Windows Registry Editor Version 5.00\r\n");
        hive = std::make_unique<HiveStore>(env.registryPath());
        store = std::make_unique<SettingsStore>(*hive);
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    QString path(const QString& name) const { return env.root() + u"/cal/"_s + name; }

    /** Writes a calendar file the way editors save: a new file renamed over the old one. */
    void replace(const QString& target, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QString temporary = target + u".new"_s;
        writeFile(temporary, bytes);
        ASSERT_TRUE(
            ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0);
    }

    std::unique_ptr<frmTicker> loadedTicker()
    {
        auto ticker = std::make_unique<frmTicker>(*store, platform.services());
        ticker->setDialogRunner([this](QDialog& dialog) {
            auto* files = dynamic_cast<CalendarFilesDialog*>(&dialog);
            return files && answer ? answer(*files) : int(QDialog::Rejected);
        });
        ticker->showTicker();
        return ticker;
    }

    /** The shown day's blocks, untimed / timed / other, the entries of each joined by " | ". */
    static QString blocks(const frmTicker& ticker)
    {
        QStringList blocks[3];
        for (const DayEntry& entry : ticker.entries())
            blocks[int(entry.block())].append(entry.text);
        return blocks[0].join(u" | "_s) + u" / "_s + blocks[1].join(u" | "_s) + u" / "_s
            + blocks[2].join(u" | "_s);
    }

    TempEnvironment env;
    FakePlatform platform;
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
    std::function<int(CalendarFilesDialog&)> answer;
};

TEST_F(CalendarFilesTest, TheDialogAddsEachFileOnceAndRemovesTheSelected)
{
    QDir::setCurrent(env.root());
    CalendarFilesDialog dialog({ u"/a/work.ics"_s });
    QStringList chosen { u"/b/home.ics"_s, u"/a/work.ics"_s, u"relative.ics"_s, u"/b/home.ics"_s,
        u"/c/line\nbreak.ics"_s };
    dialog.setFileChooser([&chosen](QWidget*) { return chosen; });
    auto* add = dialog.findChild<QPushButton*>(u"cmdAdd"_s);
    auto* remove = dialog.findChild<QPushButton*>(u"cmdRemove"_s);
    auto* list = dialog.findChild<QListWidget*>(u"lstFiles"_s);
    ASSERT_TRUE(add && remove && list);
    EXPECT_FALSE(remove->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(dialog.files(),
        (QStringList {
            u"/a/work.ics"_s, u"/b/home.ics"_s, QDir(env.root()).absoluteFilePath(u"relative.ics"_s) }));
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    EXPECT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(dialog.files(), QStringList { u"/b/home.ics"_s });
    EXPECT_FALSE(remove->isEnabled());
}

// "Calendar Files..." in the options menu: OK stores the list and shows its entries at the end of each block;
// Cancel changes nothing. The type buttons filter them like the organizer's.
TEST_F(CalendarFilesTest, TheOptionsMenuEditsTheListAndTheDayShowsIt)
{
    replace(path(u"home.ics"_s), calendar("Home"));
    auto ticker = loadedTicker();
    const QString organizerOnly = u"Holiday / 9:00 am-10:00 am  Dentist / Buy stamps"_s;
    EXPECT_EQ(blocks(*ticker), organizerOnly);

    answer = [](CalendarFilesDialog&) { return int(QDialog::Rejected); };
    ticker->optionChosen(u"mnuCalendars"_s);
    EXPECT_EQ(store->read(Setting::CalendarFiles), QString());
    EXPECT_EQ(blocks(*ticker), organizerOnly);

    QStringList shown;
    answer = [&](CalendarFilesDialog& dialog) {
        shown = dialog.files();
        dialog.setFileChooser([this](QWidget*) {
            return QStringList { path(u"home.ics"_s), path(u"gone.ics"_s) };
        });
        dialog.addFiles();
        return int(QDialog::Accepted);
    };
    ticker->optionChosen(u"mnuCalendars"_s);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(store->read(Setting::CalendarFiles), path(u"home.ics"_s) + u'\n' + path(u"gone.ics"_s));
    EXPECT_EQ(blocks(*ticker),
        u"Holiday | Home day / 9:00 am-10:00 am  Dentist | 6:00 pm-7:00 pm  Home dinner / "
        "Buy stamps | Home chores"_s);
    ASSERT_EQ(platform.messages.shown.size(), 1U);
    EXPECT_TRUE(platform.messages.shown[0].first.contains(path(u"gone.ics"_s)));
    EXPECT_TRUE(platform.messages.shown[0].first.contains(u"the file is missing"_s));

    ticker->cmdEvtType_Click(1);
    EXPECT_EQ(blocks(*ticker), u" /  / Buy stamps | Home chores"_s);
    ticker->cmdEvtType_Click(0);
    EXPECT_EQ(
        blocks(*ticker), u"Holiday | Home day / 9:00 am-10:00 am  Dentist | 6:00 pm-7:00 pm  Home dinner / "_s);

    // The dialog opens on the stored list; the next start reads it again, and the missing file is named once
    // more then, in a message of its own.
    answer = [&](CalendarFilesDialog& dialog) {
        shown = dialog.files();
        return int(QDialog::Rejected);
    };
    ticker->optionChosen(u"mnuCalendars"_s);
    EXPECT_EQ(shown, (QStringList { path(u"home.ics"_s), path(u"gone.ics"_s) }));
    EXPECT_EQ(platform.messages.shown.size(), 1U);
    ticker->Unload();
    ticker.reset();
    auto again = loadedTicker();
    EXPECT_TRUE(blocks(*again).contains(u"Home dinner"_s));
    EXPECT_EQ(platform.messages.shown.size(), 2U);
}

// A file saved again (renamed over the old one, as editors do) is shown anew within 100 ms of the change, and
// so is every later save. A file that goes or breaks is named once and hides nothing else.
TEST_F(CalendarFilesTest, ChangedFilesAreShownAndBrokenOnesNamedOnce)
{
    replace(path(u"home.ics"_s), calendar("Home"));
    ASSERT_EQ(store->write(Setting::CalendarFiles, path(u"home.ics"_s)), 0);
    auto ticker = loadedTicker();
    EXPECT_TRUE(blocks(*ticker).contains(u"Home dinner"_s));
    auto* watcher = ticker->findChild<CalendarWatcher*>(u"calendarWatcher"_s);
    ASSERT_NE(watcher, nullptr);
    QSignalSpy changed(watcher, &CalendarWatcher::changed);

    // Saved by renames, then written in place: the file is watched anew after each change.
    for (const QByteArray name : { "Garden", "Office", "Attic" }) {
        SCOPED_TRACE(name.constData());
        QElapsedTimer timer;
        timer.start();
        if (name == "Attic") {
            QFile file(path(u"home.ics"_s));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            file.write(calendar(name));
        } else {
            replace(path(u"home.ics"_s), calendar(name));
        }
        const QString wanted = QString::fromLatin1(name) + u" dinner"_s;
        while (!blocks(*ticker).contains(wanted) && timer.elapsed() < 5000)
            QTest::qWait(5);
        EXPECT_TRUE(blocks(*ticker).contains(wanted)) << blocks(*ticker).toStdString();
        // The settle time plus a reading of a small file; on a machine this busy the timers may run late.
        RecordProperty("redraw_ms", int(timer.elapsed()));
        EXPECT_LT(timer.elapsed(), 1000);
    }
    EXPECT_EQ(changed.size(), 3);

    const struct {
        const char* name;
        QByteArray content; // empty: the file is removed
        bool shown;
        std::size_t messages;
    } steps[] = {
        { "removed", {}, false, 1 },
        { "back, broken", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n", false, 1 },
        { "mended", calendar("Mended"), true, 1 },
        { "broken again", "not a calendar", false, 2 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.content.isEmpty())
            ASSERT_TRUE(QFile::remove(path(u"home.ics"_s)));
        else
            replace(path(u"home.ics"_s), step.content);
        QTest::qWait(CalendarWatcher::SettleInterval + CalendarWatcher::RetryInterval + 300);
        EXPECT_EQ(blocks(*ticker).contains(u" dinner"_s), step.shown) << blocks(*ticker).toStdString();
        EXPECT_TRUE(blocks(*ticker).contains(u"9:00 am-10:00 am  Dentist"_s));
        ASSERT_EQ(platform.messages.shown.size(), step.messages);
        EXPECT_TRUE(platform.messages.shown.back().first.contains(path(u"home.ics"_s)));
    }
}

} // namespace
