/*
 * Tests the Start at Login item of frmMenu's file menu, which mirrors a desktop entry file in the
 * autostart folder under the temporary config folder. The check mark is taken from that file each
 * time the menu is about to show. Triggering the item writes or removes the file. A failed write
 * leaves the item unchecked and shows exactly one message through the fake platform. Members are
 * declared so that env, hive, store, platform and tray exist before SetUp builds the menu over
 * them.
 */
#include "../support/FakePlatform.h"
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "app/frmMenu.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartAtLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = std::make_unique<frmMenu>(
            std::make_unique<InstanceChannel>(u"StartAtLoginTest"_s, u"none"_s), store, platform.services(), tray);
        // The item is looked up by object name, and every test fails in SetUp if it is missing.
        item = menu->mnuFile()->findChild<QAction*>(u"mnuStartAtLogin"_s);
        ASSERT_NE(item, nullptr);
    }

    // The file the item writes. Only its presence decides the check at the next opening, whatever
    // it contains.
    QString entry() const { return env.root() + u"/config/autostart/dayvane-companion.desktop"_s; }

    /** Opens the menu as the tray does and closes it again. */
    void openMenu()
    {
        // Emitting aboutToShow is what refreshes the check from the file, so each test opens the
        // menu before reading or triggering the item.
        emit menu->mnuFile()->aboutToShow();
        emit menu->mnuFile()->aboutToHide();
    }

    TempEnvironment env;
    HiveStore hive { env.registryPath() };
    SettingsStore store { hive };
    FakePlatform platform;
    FakeTray tray;
    std::unique_ptr<frmMenu> menu;
    QAction* item = nullptr;
};

TEST_F(StartAtLoginTest, ACheckableItemDirectlyAfterStickyNotesSettings)
{
    const QList<QAction*> actions = menu->mnuFile()->actions();
    const qsizetype at = actions.indexOf(item);
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions.at(at - 1)->objectName(), u"mnuSettings"_s);
    EXPECT_EQ(item->text(), u"Start at Login"_s);
    EXPECT_TRUE(item->isCheckable());
}

TEST_F(StartAtLoginTest, CheckingWritesTheEntryAndUncheckingRemovesIt)
{
    openMenu();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    ASSERT_TRUE(QFileInfo::exists(entry()));
    // The entry must name this test process's own executable on an Exec line of its own.
    EXPECT_TRUE(readFile(entry()).contains("\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + "\n"));

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(QFileInfo::exists(entry()));
    // Neither the write nor the removal may show a message when both succeed.
    EXPECT_TRUE(platform.messages.shown.empty());
}

TEST_F(StartAtLoginTest, TheCheckFollowsTheFileAtEveryOpening)
{
    const struct {
        const char* name;
        bool fileThere;
    } steps[]
        = { { "written by someone else", true }, { "removed by someone else", false }, { "there again", true } };
    // The file is changed behind the menu's back between openings, checking both directions and a
    // return to present.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.fileThere) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(entry()).absolutePath()));
            writeFile(entry(), "[Desktop Entry]\nType=Application\nName=x\nExec=x\n");
        } else {
            // The previous step wrote the file, so removing it must succeed.
            ASSERT_TRUE(QFile::remove(entry()));
        }
        openMenu();
        EXPECT_EQ(item->isChecked(), step.fileThere);
    }
}

TEST_F(StartAtLoginTest, AFailedWriteLeavesTheItemUncheckedAndSaysWhy)
{
    // The config folder is a file: the autostart folder cannot be made.
    writeFile(env.root() + u"/config"_s, "not a folder");
    openMenu();
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    ASSERT_EQ(platform.messages.shown.size(), 1u);
    EXPECT_TRUE(platform.messages.shown.front().first.startsWith(u"Start at Login: cannot make the folder"_s))
        << platform.messages.shown.front().first.toStdString();
}

} // namespace
