/*
 * Tests PopupMenu, which wraps a QMenu whose entries are added with AddItem and are numbered from
 * 1 in call order, each with a text key. ShowPopup places the menu at a point on the owner given
 * in twips and returns without waiting. A chosen entry, whether picked through chooseItem or the
 * keyboard, emits Click once with its number. The fixture fixes the twip scale at 15 per pixel, so
 * positions can be checked in pixels.
 */
#include "toolkit/ui/PopupMenu.h"

#include "toolkit/Twips.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The options menu's three entries, added the way the ticker adds them.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the scale at 15 twips per pixel. TearDown passes 0, so the fixed scale does not
        // carry into other tests.
        Twips::setPerPixelForTesting(15);
        owner.setGeometry(40, 30, 300, 200);
        owner.show();
        menu.AttachOwner(&owner);
        // In these calls the sixth argument ticks an entry and the seventh enables it, going by
        // the checks further down.
        numbers << menu.AddItem(u"Window Color"_s, QString(), 0, 0, -1, false, true, u"mnuHdrBackColor"_s);
        numbers << menu.AddItem(u"Background Color"_s, QString(), 0, 0, -1, false, true, u"mnuBackColor"_s);
        numbers << menu.AddItem(u"Font"_s, QString(), 0, 0, -1, false, true, u"mnuFont"_s);
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    QWidget owner;
    PopupMenu menu;
    QList<int> numbers;
};

TEST_F(PopupMenuTest, EntriesKeepCallOrderAndKeys)
{
    EXPECT_EQ(numbers, (QList<int> { 1, 2, 3 }));
    QStringList captions;
    for (const QAction* action : menu.menu()->actions()) {
        captions << action->text();
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(captions, (QStringList { u"Window Color"_s, u"Background Color"_s, u"Font"_s }));

    const struct {
        int itemNumber;
        QString key;
    } cases[] = { { 1, u"mnuHdrBackColor"_s }, { 2, u"mnuBackColor"_s }, { 3, u"mnuFont"_s }, { 0, QString() },
        { 4, QString() }, { -1, QString() } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemNumber);
        EXPECT_EQ(menu.ItemKey(c.itemNumber), c.key);
    }
}

TEST_F(PopupMenuTest, ShowsAtOwnerPointInTwipsWithoutBlocking)
{
    // 1500 x 900 twips at 15 twips per pixel: 100 x 60 pixels inside the owner.
    EXPECT_EQ(menu.ShowPopup(1500, 900, 0, 0, 0, 0, true), 0);
    ASSERT_TRUE(menu.menu()->isVisible());
    // The menu's top-left lands at 1500 / 15 = 100 and 900 / 15 = 60 pixels, mapped from the owner
    // to the screen.
    EXPECT_EQ(menu.menu()->pos(), owner.mapToGlobal(QPoint(100, 60)));
}

TEST_F(PopupMenuTest, ChoosingAnEntryReportsItsNumberOnce)
{
    for (int item : { 1, 2, 3 }) {
        SCOPED_TRACE(item);
        QSignalSpy clicks(&menu, &PopupMenu::Click);
        menu.ShowPopup(0, 0, 0, 0, 0, 0, true);
        menu.chooseItem(item);
        ASSERT_EQ(clicks.size(), 1);
        EXPECT_EQ(clicks.first().first().toInt(), item);
        // Choosing an entry also hides the menu.
        EXPECT_FALSE(menu.menu()->isVisible());
    }
}

TEST_F(PopupMenuTest, KeyboardChoiceOnTheShownMenuReportsTheEntry)
{
    QSignalSpy clicks(&menu, &PopupMenu::Click);
    menu.ShowPopup(0, 0, 0, 0, 0, 0, true);
    QMenu* shown = menu.menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // The first Down highlights the first entry and the second Down the second, so Return reports
    // entry 2.
    QTest::keyClick(shown, Qt::Key_Down);
    QTest::keyClick(shown, Qt::Key_Down);
    QTest::keyClick(shown, Qt::Key_Return);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(menu.ItemKey(clicks.first().first().toInt()), u"mnuBackColor"_s);
}

TEST(PopupMenu, DisabledOrUnknownEntriesReportNothing)
{
    PopupMenu menu;
    const int disabled = menu.AddItem(u"Off"_s, u"help"_s, 0, 0, -1, true, false, u"mnuOff"_s);
    QSignalSpy clicks(&menu, &PopupMenu::Click);
    // The disabled entry's number, 0 and a number never added all emit nothing.
    for (int item : { disabled, 0, 2 })
        menu.chooseItem(item);
    EXPECT_EQ(clicks.size(), 0);
    const QAction* action = menu.menu()->actions().value(0);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->statusTip(), u"help"_s);
}

} // namespace
