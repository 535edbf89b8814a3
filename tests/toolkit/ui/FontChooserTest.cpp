/*
 * Tests FontChooser, the dialog widget behind the font chooser. Its face, style and size lists,
 * effect boxes and colour combo feed selectedFont() and color(). setSizeLimits restricts both the
 * offered sizes and the sizes a user may type. A typed size is parsed in the default locale into
 * tenths of a point, and an invalid size disables OK and shows a hint. Colours outside the 16
 * named entries appear as an extra Custom entry. The Other Colour button opens a modal
 * QColorDialog.
 */
#include "toolkit/ui/FontChooser.h"

#include "../../support/TempEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Qt keeps the dialogs' history and custom colours in the user's configuration, partly when the process
// ends; built before main, this keeps them in a temporary folder until after that.
const TempEnvironment g_environment;

// A miss records a non-fatal failure naming the widget, and whatever was found is returned.
template <typename T> T* child(const QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Reads every entry of the size combo, in order.
QStringList sizesOffered(const FontChooser& chooser)
{
    const auto* sizes = child<QComboBox>(chooser, "cboSize");
    QStringList texts;
    for (int i = 0; i < sizes->count(); ++i)
        texts << sizes->itemText(i);
    return texts;
}

// Two faces the system has, for picking one that differs from the current.
QStringList twoFaces()
{
    // Returns fewer than two names when the system has fewer families. The test that needs two
    // checks for that.
    QStringList faces = QFontDatabase::families();
    faces.resize(std::min<qsizetype>(faces.size(), 2));
    return faces;
}

TEST(FontChooser, OffersOnlyStandardSizesWithinTheLimits)
{
    const struct {
        int minSize, maxSize;
        QStringList sizes;
    } cases[] = {
        { 8, 36,
            { u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"14"_s, u"16"_s, u"18"_s, u"20"_s, u"22"_s, u"24"_s,
                u"26"_s, u"28"_s, u"36"_s } },
        { 10, 12, { u"10"_s, u"11"_s, u"12"_s } },
        { 30, 35, {} },
        { 0, 0,
            { u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"14"_s, u"16"_s, u"18"_s, u"20"_s, u"22"_s, u"24"_s,
                u"26"_s, u"28"_s, u"36"_s, u"48"_s, u"72"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minSize << ".." << c.maxSize);
        FontChooser chooser;
        chooser.setSizeLimits(c.minSize, c.maxSize);
        EXPECT_EQ(sizesOffered(chooser), c.sizes);
    }
}

TEST(FontChooser, TypedSizeOutsideTheLimitsCannotBeConfirmed)
{
    const struct {
        QString text;
        int tenths; // 0: refused
    } cases[] = { { u"8"_s, 80 }, { u"36"_s, 360 }, { u"9.75"_s, 98 }, { u"7.9"_s, 0 }, { u"37"_s, 0 },
        { u"abc"_s, 0 }, { QString(), 0 }, { u"-10"_s, 0 } };
    FontChooser chooser;
    chooser.setSizeLimits(8, 36);
    auto* sizes = child<QComboBox>(chooser, "cboSize");
    const auto* ok = child<QPushButton>(chooser, "cmdOK");
    const auto* hint = child<QLabel>(chooser, "lblSizeHint");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        sizes->setEditText(c.text);
        EXPECT_EQ(chooser.pointSizeTenths(), c.tenths);
        // A valid size enables OK and hides the hint. A refused one disables OK and names the
        // limits in the hint.
        EXPECT_EQ(ok->isEnabled(), c.tenths > 0);
        EXPECT_EQ(hint->isHidden(), c.tenths > 0);
        if (c.tenths == 0) {
            EXPECT_EQ(hint->text(), u"Size must be between 8 and 36 points."_s);
        }
    }
}

TEST(FontChooser, ShowsTheCurrentFontAndGivesItBackUnchanged)
{
    const QString face = twoFaces().value(0);
    ASSERT_FALSE(face.isEmpty());
    QFont font(face);
    font.setPointSizeF(11);
    // DemiBold lies between the list's weights, and the style list shows it as "Bold Italic".
    font.setWeight(QFont::DemiBold);
    font.setItalic(true);
    font.setUnderline(true);

    FontChooser chooser;
    chooser.setSizeLimits(8, 36);
    chooser.setCurrentFont(font);
    EXPECT_EQ(child<QListWidget>(chooser, "lstFace")->currentItem()->text(), face);
    EXPECT_EQ(child<QListWidget>(chooser, "lstStyle")->currentItem()->text(), u"Bold Italic"_s);
    EXPECT_EQ(child<QComboBox>(chooser, "cboSize")->currentText(), u"11"_s);
    EXPECT_TRUE(child<QCheckBox>(chooser, "chkUnderline")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(chooser, "chkStrikeout")->isChecked());
    // An untouched style keeps the semi-bold weight rather than rounding it to bold.
    EXPECT_EQ(chooser.selectedFont(), font);
}

TEST(FontChooser, ChoicesMadeInTheWidgetsMakeTheFont)
{
    const QStringList faces = twoFaces();
    ASSERT_EQ(faces.size(), 2) << "the test needs two font families";
    QFont font(faces[0]);
    font.setPointSize(10);
    FontChooser chooser;
    chooser.setCurrentFont(font);
    chooser.setColor(Qt::black);

    auto* faceList = child<QListWidget>(chooser, "lstFace");
    // Picks the second family by exact name, so the chosen face differs from the current one.
    faceList->setCurrentItem(faceList->findItems(faces[1], Qt::MatchExactly).value(0));
    // Row 2 of the style list gives bold without italic, as the expectations below show.
    child<QListWidget>(chooser, "lstStyle")->setCurrentRow(2);
    child<QComboBox>(chooser, "cboSize")->setCurrentText(u"20"_s);
    child<QCheckBox>(chooser, "chkStrikeout")->setChecked(true);
    child<QCheckBox>(chooser, "chkUnderline")->setChecked(true);
    auto* colors = child<QComboBox>(chooser, "cboColor");
    colors->setCurrentIndex(colors->findText(u"Maroon"_s));

    const QFont chosen = chooser.selectedFont();
    EXPECT_EQ(chosen.family(), faces[1]);
    EXPECT_EQ(chosen.weight(), QFont::Bold);
    EXPECT_FALSE(chosen.italic());
    EXPECT_EQ(chosen.pointSizeF(), 20.0);
    EXPECT_TRUE(chosen.strikeOut());
    EXPECT_TRUE(chosen.underline());
    EXPECT_EQ(chooser.color(), QColor(128, 0, 0));
    const auto* sample = child<QLabel>(chooser, "lblSample");
    // The sample label shows the chosen font and colour as they are picked.
    EXPECT_EQ(sample->font(), chosen);
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

TEST(FontChooser, FractionalSizeIsShownAndReadInTheUsersLocale)
{
    // Saved so the locale changed by each case can be restored at the end.
    const QLocale before;
    const struct {
        QLocale::Language language;
        QString shown;
    } cases[] = { { QLocale::English, u"9.75"_s }, { QLocale::German, u"9,75"_s } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        QLocale::setDefault(QLocale(c.language));
        QFont font;
        font.setPointSizeF(9.75);
        FontChooser chooser;
        chooser.setSizeLimits(8, 36);
        chooser.setCurrentFont(font);
        EXPECT_EQ(child<QComboBox>(chooser, "cboSize")->currentText(), c.shown);
        // The size shown with a comma under German is still parsed back to 98 tenths.
        EXPECT_EQ(chooser.pointSizeTenths(), 98);
        EXPECT_TRUE(child<QPushButton>(chooser, "cmdOK")->isEnabled());
    }
    QLocale::setDefault(before);
}

TEST(FontChooser, FaceTheSystemLacksIsKeptUnlessAnotherIsPicked)
{
    QFont font(u"No Such Face 7f3a"_s);
    font.setPointSize(12);
    FontChooser chooser;
    chooser.setCurrentFont(font);
    // A face missing from the list leaves no list item selected, but selectedFont still returns
    // that family.
    EXPECT_EQ(child<QListWidget>(chooser, "lstFace")->currentItem(), nullptr);
    EXPECT_EQ(chooser.selectedFont().family(), u"No Such Face 7f3a"_s);
}

TEST(FontChooser, ColourOutsideTheClassicSixteenIsKeptAsCustom)
{
    FontChooser chooser;
    auto* colors = child<QComboBox>(chooser, "cboColor");
    chooser.setColor(QColor(1, 2, 3));
    // A colour outside the 16 named entries adds a Custom entry that holds it.
    EXPECT_EQ(colors->currentText(), u"Custom"_s);
    EXPECT_EQ(chooser.color(), QColor(1, 2, 3));
    chooser.setColor(QColor(0, 0, 255));
    EXPECT_EQ(colors->currentText(), u"Blue"_s);
    // Choosing a named colour again removes the Custom entry, and the count returns to 16.
    EXPECT_EQ(colors->findText(u"Custom"_s), -1);
    EXPECT_EQ(colors->count(), 16);
}

TEST(FontChooser, OtherColourButtonTakesTheColourDialogChoice)
{
    const struct {
        bool accept;
        QColor expected;
    } cases[] = { { true, QColor(10, 20, 30) }, { false, QColor(0, 128, 0) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        FontChooser chooser;
        chooser.setColor(QColor(0, 128, 0));
        bool seen = false;
        // Passing &chooser as context ties the callback to the chooser's lifetime. The callback
        // runs inside the modal loop that the click below starts.
        QTimer::singleShot(0, &chooser, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (!dialog)
                return;
            dialog->setCurrentColor(QColor(10, 20, 30));
            c.accept ? dialog->accept() : dialog->reject();
        });
        child<QPushButton>(chooser, "cmdColor")->click();
        EXPECT_TRUE(seen);
        // On reject, the colour set earlier is kept.
        EXPECT_EQ(chooser.color(), c.expected);
    }
}

} // namespace
