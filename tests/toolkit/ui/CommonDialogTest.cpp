/*
 * Tests cCommonDialog, which shows Qt dialogs for colours, fonts, files, printing and page setup
 * and passes the results back through its reference arguments, with status codes in APIReturn and
 * ExtendedError. Most tests install a dialog runner through setDialogRunner. The runner receives
 * the built dialog, works its widgets by object name, accepts or rejects it, and returns its
 * result code in place of a modal run. The font and page-setup tests that need a real modal run
 * queue a zero-delay timer instead, which finds the dialog through QApplication::activeModalWidget
 * once its event loop is running. The custom colour table is per instance and is filled from
 * SystemColors on first use.
 */
#include "../../support/TempEnvironment.h"
#include "toolkit/SystemColors.h"
#include "toolkit/ui/cCommonDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Looks up a descendant by object name. A miss records a non-fatal failure naming the widget, and
// the lookup result is returned either way.
template <typename T> T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Qt keeps the dialogs' history and custom colours in the user's configuration, partly when the process
// ends; built before main, this keeps them in a temporary folder until after that.
const TempEnvironment g_environment;

// A 32-bit colour value (red in the low byte) as a QColor.
QColor colorOf(quint32 value)
{
    // For example, 0x1E140A unpacks to red 10, green 20, blue 30, the reverse of the packing the
    // chooser tests expect.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// ---- custom colour table ----

TEST(CommonDialogCustomColor, FirstUseFillsTheTableFromSystemColours)
{
    // The first read fills all 16 slots from SystemColors indices 0 to 15.
    cCommonDialog first;
    for (qint16 i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first.CustomColor(i), static_cast<qint32>(SystemColors::color(i)));
    }
    // A write as the first access fills the rest of the table as well.
    cCommonDialog second;
    // The first access here is a write. Slots 4 and 6 then read as system colours, so that write
    // filled the whole table before storing 0x123456.
    second.setCustomColor(5, 0x123456);
    EXPECT_EQ(second.CustomColor(5), 0x123456);
    EXPECT_EQ(second.CustomColor(4), static_cast<qint32>(SystemColors::color(4)));
    EXPECT_EQ(second.CustomColor(6), static_cast<qint32>(SystemColors::color(6)));
}

TEST(CommonDialogCustomColor, IndexOutsideTheTableReadsMinusOneAndWritesNothing)
{
    cCommonDialog dialog;
    // Snapshot of all 16 slots, to show that the out-of-range writes below change none of them.
    std::array<qint32, 16> before {};
    for (qint16 i = 0; i < 16; ++i)
        before[i] = dialog.CustomColor(i);
    // Both neighbours of the valid range, plus both ends of qint16.
    for (qint16 index : { qint16(-1), qint16(16), qint16(-32768), qint16(32767) }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(dialog.CustomColor(index), -1);
        dialog.setCustomColor(index, 0x0000FF);
    }
    for (qint16 i = 0; i < 16; ++i)
        EXPECT_EQ(dialog.CustomColor(i), before[i]) << i;
}

// ---- colour chooser ----

TEST(CommonDialogChooseColor, AcceptReturnsTheChosenColourAndOffersTheCustomTable)
{
    cCommonDialog dialog;
    dialog.setCustomColor(2, 0x00A0B0C0);
    QColor initial, custom2;
    // The runner stands in for the modal run. It gets the QColorDialog that DlgChooseColor built,
    // and its return value is used as the dialog's result.
    dialog.setDialogRunner([&](QDialog& shown) {
        auto& colors = dynamic_cast<QColorDialog&>(shown);
        initial = colors.currentColor();
        custom2 = QColorDialog::customColor(2);
        // A custom colour defined during the run is copied back into the instance table, so slot 7
        // later reads as 0x030201 (blue 3, green 2, red 1).
        QColorDialog::setCustomColor(7, QColor(1, 2, 3)); // the user defines a custom colour
        colors.setCurrentColor(QColor(10, 20, 30));
        colors.accept();
        return colors.result();
    });
    // Red is in the low byte, so 0x0000FF opens the dialog on QColor(255, 0, 0). The 0x00A0B0C0
    // stored in slot 2 above is offered as QColor(0xC0, 0xB0, 0xA0).
    qint32 color = 0x0000FF;
    EXPECT_TRUE(dialog.DlgChooseColor(color, true, false, false, nullptr, 0));
    EXPECT_EQ(initial, QColor(255, 0, 0));
    EXPECT_EQ(custom2, QColor(0xC0, 0xB0, 0xA0));
    // The accepted QColor(10, 20, 30) packs as 30 << 16 | 20 << 8 | 10 = 0x1E140A.
    EXPECT_EQ(color, 0x1E140A);
    EXPECT_EQ(dialog.CustomColor(7), 0x030201);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST(CommonDialogChooseColor, StartsFromTheGivenOrSystemColour)
{
    const struct {
        qint32 color;
        QColor shown;
    } cases[]
        = { { 0x00FF8040, QColor(0x40, 0x80, 0xFF) }, { qint32(0x8000000D), colorOf(SystemColors::color(13)) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        cCommonDialog dialog;
        QColor shown;
        dialog.setDialogRunner([&](QDialog& d) {
            shown = dynamic_cast<QColorDialog&>(d).currentColor();
            d.accept();
            return d.result();
        });
        qint32 color = c.color;
        ASSERT_TRUE(dialog.DlgChooseColor(color));
        EXPECT_EQ(shown, c.shown);
        // The result is packed back the same way. For 0x00FF8040, the shown colour (0x40, 0x80,
        // 0xFF) comes back as 0xFF8040.
        EXPECT_EQ(color, (c.shown.blue() << 16) | (c.shown.green() << 8) | c.shown.red());
    }
}

TEST(CommonDialogChooseColor, CancelGivesMinusOneAndNoError)
{
    cCommonDialog dialog;
    dialog.setDialogRunner([](QDialog& shown) {
        dynamic_cast<QColorDialog&>(shown).setCurrentColor(Qt::green);
        shown.reject();
        return shown.result();
    });
    qint32 color = 0x00FF00;
    EXPECT_FALSE(dialog.DlgChooseColor(color));
    // On cancel the colour argument becomes -1, even though a colour was picked. APIReturn is 0
    // and ExtendedError stays 0, so a cancel is not reported as a failure.
    EXPECT_EQ(color, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

// ---- font chooser ----

class CommonDialogChooseFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Uses the first installed family, so the fixture does not depend on any named font.
        font = QFont(QFontDatabase::families().value(0));
        font.setPointSize(10);
    }
    QFont font;
    qint32 color = 0x000080; // maroon
    qint32 flags = 0;
};

TEST_F(CommonDialogChooseFont, TickerCallTakesTheUsersChoice)
{
    cCommonDialog dialog;
    QStringList sizes;
    QString initialColor;
    dialog.setDialogRunner([&](QDialog& shown) {
        // The font dialog's widgets are reached by object name. The size list shows what the 8 to
        // 36 limits allowed.
        auto* sizeBox = child<QComboBox>(shown, "cboSize");
        for (int i = 0; i < sizeBox->count(); ++i)
            sizes << sizeBox->itemText(i);
        auto* colors = child<QComboBox>(shown, "cboColor");
        initialColor = colors->currentText();
        // Typed sizes are kept in tenths of a point, so 9.75 becomes 98 tenths and comes back as
        // 9.8.
        sizeBox->setEditText(u"9.75"_s);
        // Row 3 of the style list is the one the expectations below read as bold and italic.
        child<QListWidget>(shown, "lstStyle")->setCurrentRow(3);
        child<QCheckBox>(shown, "chkUnderline")->setChecked(true);
        colors->setCurrentIndex(colors->findText(u"Blue"_s));
        child<QPushButton>(shown, "cmdOK")->click();
        return shown.result();
    });
    ASSERT_TRUE(dialog.DlgChooseFont(font, nullptr, nullptr, color, 8, 36, flags));
    EXPECT_EQ(sizes.first(), u"8"_s);
    EXPECT_EQ(sizes.last(), u"36"_s);
    EXPECT_EQ(initialColor, u"Maroon"_s);
    // The returned point size is 9.8, and a caller rounding it to whole points gets 10.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.8);
    EXPECT_EQ(qRound(font.pointSizeF()), 10);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(color, 0xFF0000);
    EXPECT_EQ(flags, 1 | 64 | 256 | 8192); // screen fonts, from the font, effects, limited sizes
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogChooseFont, CancelLeavesFontColourAndFlagsUntouched)
{
    cCommonDialog dialog;
    dialog.setDialogRunner([](QDialog& shown) {
        // All these edits are discarded once Cancel is clicked.
        child<QComboBox>(shown, "cboSize")->setEditText(u"20"_s);
        child<QCheckBox>(shown, "chkStrikeout")->setChecked(true);
        auto* colors = child<QComboBox>(shown, "cboColor");
        colors->setCurrentIndex(colors->findText(u"Blue"_s));
        child<QPushButton>(shown, "cmdCancel")->click();
        return shown.result();
    });
    const QFont before = font;
    EXPECT_FALSE(dialog.DlgChooseFont(font, nullptr, nullptr, color, 8, 36, flags));
    // Font, colour and flags keep their input values, unlike the colour chooser, which writes -1
    // on cancel.
    EXPECT_EQ(font, before);
    EXPECT_EQ(color, 0x000080);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogChooseFont, FlagsFollowPrinterAndLimitRules)
{
    QPrinter printer;
    const struct {
        const char* name;
        QPrinter* printer;
        qint32 flagsIn;
        qint32 minSize, maxSize;
        qint32 flagsOut;
    } cases[] = {
        { "screen, limited", nullptr, 0, 8, 36, 1 | 64 | 256 | 8192 },
        { "printer fonts asked", nullptr, 2, 8, 36, 2 | 64 | 256 | 8192 },
        { "printer given", &printer, 0, 0, 0, 2 | 64 | 256 },
        { "hook, template, apply cleared", nullptr, 8 | 16 | 512 | 0x4000, 0, 12, 1 | 64 | 256 | 8192 | 0x4000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCommonDialog dialog;
        dialog.setDialogRunner([](QDialog& shown) {
            shown.accept();
            return shown.result();
        });
        qint32 flagsInOut = c.flagsIn;
        // The arguments are in-out: each case starts from its own flagsIn, and the call rewrites
        // it.
        ASSERT_TRUE(dialog.DlgChooseFont(font, c.printer, nullptr, color, c.minSize, c.maxSize, flagsInOut));
        EXPECT_EQ(flagsInOut, c.flagsOut);
    }
}

TEST_F(CommonDialogChooseFont, MaximumBelowMinimumFailsWithItsErrorWithoutADialog)
{
    cCommonDialog dialog;
    bool shown = false;
    dialog.setDialogRunner([&](QDialog& d) {
        shown = true;
        d.reject();
        return d.result();
    });
    const QFont before = font;
    // A maximum of 0 below a minimum of 8 fails before any dialog is built, so the runner never
    // runs and the font is untouched.
    EXPECT_FALSE(dialog.DlgChooseFont(font, nullptr, nullptr, color, 8, 0, flags));
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), cCommonDialog::CFERR_MAXLESSTHANMIN);
    EXPECT_EQ(font, before);
    // The next call starts from clean fields: a cancel reports no error.
    EXPECT_FALSE(dialog.DlgChooseFont(font, nullptr, nullptr, color, 8, 36, flags));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogChooseFont, RunsModallyByDefault)
{
    cCommonDialog dialog;
    QString seen;
    // No runner is set here, so the dialog runs modally. The zero-delay timer fires inside that
    // modal loop. If no modal widget is up, it returns and leaves the dialog unanswered.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = QString::fromLatin1(modal->metaObject()->className());
        child<QComboBox>(*modal, "cboSize")->setEditText(u"14"_s);
        child<QPushButton>(*modal, "cmdOK")->click();
    });
    ASSERT_TRUE(dialog.DlgChooseFont(font, nullptr, nullptr, color, 8, 36, flags));
    // The modal widget is a FontChooser, and the 14 typed into it comes back as the point size.
    EXPECT_EQ(seen, u"FontChooser"_s);
    EXPECT_EQ(font.pointSizeF(), 14.0);
}

// ---- file dialogs ----

class CommonDialogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two empty files give the dialog something real to select, since its own accept checks
        // the choice.
        for (const char* name : { "a.txt", "b.log" }) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Runs the file dialog by choosing the given names, optionally ticking read-only.
    cCommonDialog::DialogRunner choose(QStringList names, bool tickReadOnly = false)
    {
        // Captures this so the fixture fields shownFilter and readOnlyBox record what the dialog
        // showed.
        return [this, names, tickReadOnly](QDialog& shown) {
            auto& files = dynamic_cast<QFileDialog&>(shown);
            shownFilter = files.selectedNameFilter();
            readOnlyBox = files.findChild<QCheckBox*>(u"chkReadOnly"_s) != nullptr;
            if (tickReadOnly && readOnlyBox)
                files.findChild<QCheckBox*>(u"chkReadOnly"_s)->setChecked(true);
            // One name is selected as it is. Several names are each quoted and joined with spaces,
            // the form QFileDialog reads as a multiple selection.
            QStringList quoted;
            for (const QString& name : names)
                quoted << u"\"%1\""_s.arg(name);
            files.selectFile(names.size() == 1 ? names.first() : quoted.join(u' '));
            shown.accept(); // the file dialog's own accept, which checks the choice
            return shown.result();
        };
    }

    QTemporaryDir dir;
    QString shownFilter;
    bool readOnlyBox = false;
    // Default filter string and a 1-based filter index of 2. Each test resets these as it needs.
    QString fileName, fileTitle, filter = u"Text files|*.txt|Logs:*.log;*.old"_s;
    qint32 filterIndex = 2, flags = 0;
    bool readOnly = false;
};

TEST_F(CommonDialogFiles, OpenReturnsPathTitleFilterIndexAndFlags)
{
    const struct {
        const char* name;
        bool hideReadOnly, tickReadOnly;
        bool readOnlyOut;
        qint32 flagsOut;
    } cases[] = {
        { "read-only ticked", false, true, true, 4096 | 1 },
        { "read-only left", false, false, false, 4096 },
        { "read-only hidden", true, true, false, 4096 | 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCommonDialog dialog;
        dialog.setDialogRunner(choose({ u"b.log"_s }, c.tickReadOnly));
        fileName.clear();
        readOnly = false;
        filter = u"Text files|*.txt|Logs:*.log;*.old"_s;
        filterIndex = 2;
        flags = 32 | 64;
        ASSERT_TRUE(dialog.DlgGetOpenFileName(fileName, fileTitle, true, false, readOnly, c.hideReadOnly, filter,
            filterIndex, dir.path(), u"Pick"_s, QString(), nullptr, flags));
        // Filter index 2 preselects the second filter. Its ';'-separated patterns are shown
        // space-separated in parentheses.
        EXPECT_EQ(shownFilter, u"Logs (*.log *.old)"_s);
        EXPECT_EQ(readOnlyBox, !c.hideReadOnly);
        EXPECT_EQ(fileName, dir.filePath(u"b.log"_s));
        EXPECT_EQ(fileTitle, u"b.log"_s);
        EXPECT_EQ(filterIndex, 2);
        // The filter string and filter index come back as they went in.
        EXPECT_EQ(filter, u"Text files|*.txt|Logs:*.log;*.old"_s);
        EXPECT_EQ(readOnly, c.readOnlyOut);
        EXPECT_EQ(flags, c.flagsOut);
        EXPECT_EQ(dialog.APIReturn(), 1);
    }
}

TEST_F(CommonDialogFiles, MultiSelectKeepsEveryChosenFile)
{
    cCommonDialog dialog;
    dialog.setDialogRunner(choose({ u"a.txt"_s, u"b.log"_s }));
    filter = u"All|*.*"_s;
    filterIndex = 1;
    ASSERT_TRUE(dialog.DlgGetOpenFileName(fileName, fileTitle, true, true, readOnly, true, filter, filterIndex,
        dir.path(), QString(), QString(), nullptr, flags));
    // A multiple selection comes back as one string split by NUL characters: the folder first,
    // then each chosen name.
    const QStringList parts = fileName.split(QChar(0));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], dir.path());
    EXPECT_EQ(QStringList(parts.mid(1)), (QStringList { u"a.txt"_s, u"b.log"_s }));
    // The multi-select flag 512 is set in the result as well.
    EXPECT_EQ(flags, 4096 | 512 | 4);
}

TEST_F(CommonDialogFiles, CancelEmptiesTheOutputs)
{
    cCommonDialog dialog;
    dialog.setDialogRunner([](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    fileName = u"keep.txt"_s;
    fileTitle = u"keep"_s;
    flags = 4096;
    EXPECT_FALSE(dialog.DlgGetOpenFileName(fileName, fileTitle, true, false, readOnly, false, filter, filterIndex,
        dir.path(), QString(), QString(), nullptr, flags));
    // Cancel does not keep the caller's values: the name, title and filter are emptied, the flags
    // become 0 and the filter index becomes -1.
    EXPECT_EQ(fileName, QString());
    EXPECT_EQ(fileTitle, QString());
    EXPECT_EQ(filter, QString());
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(filterIndex, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogFiles, SaveAddsTheDefaultExtensionAndFlagsAnotherOne)
{
    const struct {
        QString typed, saved;
        qint32 flagsOut;
    } cases[] = { { u"new"_s, u"new.txt"_s, 4 }, { u"new.dat"_s, u"new.dat"_s, 4 | 1024 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        cCommonDialog dialog;
        dialog.setDialogRunner(choose({ c.typed }));
        flags = 0;
        filterIndex = 1;
        filter = u"Text files|*.txt|All|*.*"_s;
        ASSERT_TRUE(dialog.DlgGetSaveFileName(fileName, fileTitle, false, false, readOnly, true, filter,
            filterIndex, dir.path(), QString(), u"txt"_s, nullptr, flags));
        EXPECT_EQ(fileName, dir.filePath(c.saved));
        EXPECT_EQ(fileTitle, c.saved);
        EXPECT_EQ(flags, c.flagsOut);
    }
}

TEST(CommonDialogFileTitle, IsTheNameAfterTheLastSeparator)
{
    const struct {
        QString path, title;
    } cases[] = { { u"/home/u/Dayvane/notes.xml"_s, u"notes.xml"_s }, { u"notes.xml"_s, u"notes.xml"_s },
        { u"/home/u/Dayvane/"_s, QString() }, { QString(), QString() } };
    cCommonDialog dialog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(dialog.DlgGetFileTitle(c.path), c.title);
    }
}

// ---- print and page setup ----

TEST(CommonDialogPrint, PageRangeAndCopiesComeBack)
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFileName(dir.filePath(u"out.pdf"_s));
    cCommonDialog dialog;
    int shownCopies = 0;
    dialog.setDialogRunner([&](QDialog& shown) {
        // The copies box opens on the 2 passed as the copy count.
        shownCopies = child<QSpinBox>(shown, "copies")->value();
        // Choosing the page-range button sets the range argument to 2.
        child<QRadioButton>(shown, "printRange")->setChecked(true);
        child<QSpinBox>(shown, "to")->setValue(7);
        child<QSpinBox>(shown, "from")->setValue(3);
        child<QSpinBox>(shown, "copies")->setValue(4);
        shown.accept();
        return shown.result();
    });
    qint32 range = 0, from = 1, to = 1;
    PrinterProperties properties;
    ASSERT_TRUE(dialog.DlgPrint(printer, range, from, to, 2, 0, nullptr, properties));
    EXPECT_EQ(shownCopies, 2);
    EXPECT_EQ(range, 2);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 7);
    EXPECT_EQ(properties.Copies, 4);
    EXPECT_EQ(properties.Orientation, 1);
    // Orientation 1 is the untouched default. The paper size equals the printer's own windowsId,
    // and the print quality equals the printer's resolution.
    EXPECT_EQ(properties.PaperSize, printer.pageLayout().pageSize().windowsId());
    EXPECT_EQ(properties.PrintQuality, printer.resolution());
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST(CommonDialogPrint, FlagsChooseWhatTheDialogOffers)
{
    using Option = QAbstractPrintDialog::PrintDialogOption;
    const struct {
        const char* name;
        qint32 flags;
        bool selection, pages, toFile;
    } cases[] = {
        { "everything", 0, true, true, true },
        { "no selection", 4, false, true, true },
        { "no page numbers", 8, true, false, true },
        { "print to file disabled", 0x80000, true, true, false },
        { "print to file hidden", 0x100000, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer;
        cCommonDialog dialog;
        QAbstractPrintDialog::PrintDialogOptions offered;
        dialog.setDialogRunner([&](QDialog& shown) {
            offered = dynamic_cast<QPrintDialog&>(shown).options();
            shown.reject();
            return shown.result();
        });
        qint32 range = 0, from = 1, to = 1;
        PrinterProperties properties;
        // The result is ignored, because only the offered options are checked.
        dialog.DlgPrint(printer, range, from, to, 1, c.flags, nullptr, properties);
        EXPECT_EQ(offered.testFlag(Option::PrintSelection), c.selection);
        EXPECT_EQ(offered.testFlag(Option::PrintPageRange), c.pages);
        EXPECT_EQ(offered.testFlag(Option::PrintToFile), c.toFile);
    }
}

TEST(CommonDialogPrint, CancelLeavesPrinterAndArgumentsAlone)
{
    QPrinter printer;
    printer.setCopyCount(1);
    cCommonDialog dialog;
    dialog.setDialogRunner([](QDialog& shown) {
        child<QSpinBox>(shown, "copies")->setValue(9);
        shown.reject();
        return shown.result();
    });
    qint32 range = 1, from = 4, to = 5;
    PrinterProperties properties { 3, 2, 1, 300 };
    EXPECT_FALSE(dialog.DlgPrint(printer, range, from, to, 6, 0, nullptr, properties));
    // The copies set to 9 inside the rejected dialog never reach the printer, and the range, page
    // numbers and properties keep their inputs.
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    EXPECT_EQ(range, 1);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(properties.Copies, 3);
    EXPECT_EQ(properties.PrintQuality, 300);
    EXPECT_EQ(dialog.APIReturn(), 0);
}

TEST(CommonDialogPageSetup, MarginsAndPaperComeBackInTwips)
{
    // Half-inch margins show as 0.5 in or 12.7 mm; the left one is set to one inch, which a two-inch
    // minimum (flag 1) lifts again.
    const struct {
        bool metric;
        double shownTop, oneInch;
        qint32 flags, minLeft, left;
    } cases[] = { { false, 0.5, 1.0, 2, 0, 1440 }, { true, 12.7, 25.4, 2, 0, 1440 },
        { false, 0.5, 1.0, 3, 2880, 2880 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metric << " " << c.flags);
        QPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::A4));
        cCommonDialog dialog;
        double shownTop = 0;
        // The page setup dialog hands its choice to the printer only when run modally.
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            shownTop = child<QDoubleSpinBox>(*shown, "topMargin")->value();
            child<QDoubleSpinBox>(*shown, "leftMargin")->setValue(c.oneInch);
            child<QRadioButton>(*shown, "landscape")->click();
            static_cast<QDialog*>(shown)->accept();
        });
        // At 1440 twips per inch, 720 twips is the half-inch margin the dialog shows as 0.5 in or
        // 12.7 mm.
        qint32 left = 720, top = 720, right = 720, bottom = 720;
        qint32 minLeft = c.minLeft, minTop = 0, minRight = 0, minBottom = 0;
        qint32 width = 0, height = 0;
        PrinterProperties properties;
        ASSERT_TRUE(dialog.DlgPageSetup(printer, left, top, right, bottom, minLeft, minTop, minRight, minBottom,
            width, height, c.metric, c.flags, nullptr, properties));
        EXPECT_NEAR(shownTop, c.shownTop, 0.01);
        // The one-inch left margin comes back as about 1440 twips, or 2880 under the minimum. The
        // 2-twip tolerance absorbs unit conversion.
        EXPECT_NEAR(left, c.left, 2);
        EXPECT_NEAR(top, 720, 2);
        // A4 landscape: 297 x 210 mm.
        EXPECT_NEAR(width, 297 * 1440 / 25.4, 15);
        EXPECT_NEAR(height, 210 * 1440 / 25.4, 15);
        EXPECT_EQ(properties.Orientation, 2);
        EXPECT_EQ(properties.PaperSize, 9);
        EXPECT_EQ(dialog.APIReturn(), 1);
    }
}

TEST(CommonDialogPageSetup, CancelLeavesLayoutAndArgumentsAlone)
{
    QPrinter printer;
    // Layout snapshot, so the test can show that the rejected landscape choice leaves the printer
    // unchanged.
    const QPageLayout before = printer.pageLayout();
    cCommonDialog dialog;
    dialog.setDialogRunner([](QDialog& shown) {
        child<QRadioButton>(shown, "landscape")->setChecked(true);
        shown.reject();
        return shown.result();
    });
    qint32 left = 1440, top = 1440, right = 1440, bottom = 1440;
    qint32 minLeft = 0, minTop = 0, minRight = 0, minBottom = 0, width = 1, height = 2;
    PrinterProperties properties;
    EXPECT_FALSE(dialog.DlgPageSetup(printer, left, top, right, bottom, minLeft, minTop, minRight, minBottom,
        width, height, false, 2, nullptr, properties));
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
    EXPECT_EQ(left, 1440);
    // Width and height keep their 1 and 2 inputs, so a cancel writes no paper size.
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(dialog.APIReturn(), 0);
}

} // namespace
