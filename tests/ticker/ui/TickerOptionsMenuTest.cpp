/*
 * Tests that the ticker's options menu opens each dialog on the value currently in force and emits
 * the matching chosen-signal only in the cases the menu reports. The fixture swaps modal execution
 * for a lambda that records each dialog's class name and, for colour and file dialogs, what they
 * showed. The `accept` flag decides whether that lambda accepts or rejects. The menu pulls the
 * values in force through a callback that returns `current` on every call, so edits to `current`
 * after construction still reach it.
 */
#include "ticker/ui/TickerOptionsMenu.h"

#include "ticker/ui/CalendarFilesDialog.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class TickerOptionsMenuTest : public ::testing::Test {
protected:
    TickerOptionsMenuTest()
    {
        current.windowColor = 0x123456;
        current.backColor = 0xFFFFFF;
        current.font = QFont(u"DejaVu Sans"_s, 9);
        current.fontColor = 0;
        current.calendarFiles = { u"/a/work.ics"_s };
        // Accepting a colour dialog always picks (10, 20, 30); packed with red in the low byte
        // that is 0x1E140A, the value the tests expect. Any dialog that is neither a colour nor a
        // file dialog, such as the font dialog, is rejected.
        menu.setDialogRunner([this](QDialog& dialog) {
            opened.append(QString::fromLatin1(dialog.metaObject()->className()));
            if (auto* colors = dynamic_cast<QColorDialog*>(&dialog)) {
                shownColor = colors->currentColor();
                if (!accept)
                    return int(QDialog::Rejected);
                colors->setCurrentColor(QColor(10, 20, 30));
                colors->accept();
                return colors->result();
            }
            if (auto* files = dynamic_cast<CalendarFilesDialog*>(&dialog)) {
                shownFiles = files->files();
                return int(accept ? QDialog::Accepted : QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
    }

    QWidget owner;
    TickerOptionsMenu::Current current;
    // Declared after `owner` and `current` so both exist before the menu is built; the lambda
    // reads `current` at call time, so the constructor body's assignments are what the menu sees.
    TickerOptionsMenu menu { &owner, [this] { return current; } };
    QStringList opened;
    QColor shownColor;
    QStringList shownFiles;
    bool accept = false;
};

// Each colour opens on the colour in force and is reported only when accepted.
TEST_F(TickerOptionsMenuTest, ColoursAreReportedWhenAccepted)
{
    QSignalSpy window(&menu, &TickerOptionsMenu::windowColorChosen);
    QSignalSpy back(&menu, &TickerOptionsMenu::backColorChosen);
    menu.choose(TickerOptionsMenu::WindowColorKey);
    // 0x123456 unpacks as red 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(shownColor, QColor(0x56, 0x34, 0x12)); // red in the low byte
    menu.choose(TickerOptionsMenu::BackColorKey);
    EXPECT_EQ(shownColor, QColor(Qt::white));
    EXPECT_EQ(window.size(), 0);
    EXPECT_EQ(back.size(), 0);

    accept = true;
    menu.choose(TickerOptionsMenu::WindowColorKey);
    menu.choose(TickerOptionsMenu::BackColorKey);
    ASSERT_EQ(window.size(), 1);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(window[0][0].toInt(), 0x1E140A);
    EXPECT_EQ(back[0][0].toInt(), 0x1E140A);
}

// The font is reported also when the dialog is cancelled: the font in force, as it was.
TEST_F(TickerOptionsMenuTest, FontIsReportedEvenWhenCancelled)
{
    QSignalSpy font(&menu, &TickerOptionsMenu::fontChosen);
    menu.choose(TickerOptionsMenu::FontKey);
    ASSERT_EQ(font.size(), 1);
    EXPECT_EQ(font[0][0].value<QFont>().family(), u"DejaVu Sans"_s);
    // The second argument carries `fontColor`, which the fixture set to 0.
    EXPECT_EQ(font[0][1].toInt(), 0);
    // The font dialog is still opened once even though the runner rejects it.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(TickerOptionsMenuTest, CalendarFilesOpenOnTheListAndReportItWhenAccepted)
{
    QSignalSpy files(&menu, &TickerOptionsMenu::calendarFilesChosen);
    menu.choose(TickerOptionsMenu::CalendarFilesKey);
    EXPECT_EQ(shownFiles, current.calendarFiles);
    EXPECT_EQ(files.size(), 0);
    accept = true;
    menu.choose(TickerOptionsMenu::CalendarFilesKey);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0][0].toStringList(), current.calendarFiles);

    // An unknown key opens no dialog, so the count stays at the two file dialogs.
    menu.choose(u"mnuNothing"_s);
    EXPECT_EQ(opened.size(), 2);
}

} // namespace
