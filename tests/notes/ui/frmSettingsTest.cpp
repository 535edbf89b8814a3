/*
 * Exercises the frmSettings dialog directly over a settings store. It checks the captions and
 * layout of the controls and how stored values load into the slider, the percent label, the on-top
 * box and the two groups of direction options. It also checks what OK writes back and how Cancel
 * and the frame close differ. OK and Cancel hide the dialog and keep its choices for the next
 * showing; closing through the frame deletes it, and a new dialog loads from the store again. The
 * fixture holds the dialog in a QPointer, so a dialog that deletes itself reads as null.
 */
#include "notes/ui/frmSettings.h"

#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"
#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

// gtest finds this printer through argument-dependent lookup on QString, so failed QString
// comparisons print the text rather than raw bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Background options in dialog order from the top: Left to Right, Right to Left, Bottom to Top,
// Top to Bottom, Off. Loading and OK map the four directions to stored angles 0, 180, 90 and 270.
const QStringList BackgroundOptions { u"Option5"_s, u"Option6"_s, u"Option7"_s, u"Option8"_s, u"Option2"_s };
// Header options in the same order and with the same angle mapping as the background ones.
const QStringList HeaderOptions { u"Option11"_s, u"Option12"_s, u"Option13"_s, u"Option14"_s, u"Option10"_s };
// Every setting the dialog reads and writes; stored() reads them all so one comparison covers
// them.
const std::vector<Setting> DialogSettings { Setting::OnTop, Setting::Transparency, Setting::Gradient,
    Setting::GradientAngle, Setting::HeaderGradient, Setting::HeaderGradientAngle };

class frmSettingsTest : public ::testing::Test {
protected:
    // Deleting through the QPointer does nothing when the dialog has already deleted itself.
    void TearDown() override { delete dialog.data(); }

    /** A new dialog over the store (it loads the stored values now). */
    frmSettings& open()
    {
        // Any earlier dialog is deleted first, so only one exists and the new one loads the
        // current store values.
        delete dialog.data();
        dialog = new frmSettings(settings);
        dialog->show();
        return *dialog;
    }

    template <typename T> T* control(const QString& name) const
    {
        T* found = dialog->findChild<T*>(name);
        // A missing control is reported by its name, and the caller then gets nullptr.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    /** The name of the selected option among `names`, or "" when none is. */
    QString selected(const QStringList& names) const
    {
        // The names of all checked options are joined. No checked option gives an empty string,
        // and more than one gives a string that matches no single name.
        QString result;
        for (const QString& name : names) {
            if (control<QRadioButton>(name)->isChecked())
                result += name;
        }
        return result;
    }

    void store(const std::map<Setting, QString>& values)
    {
        // Each write must report 0, or the case stops.
        for (const auto& [setting, value] : values)
            ASSERT_EQ(settings.write(setting, value), 0);
    }

    std::map<Setting, QString> stored() const
    {
        std::map<Setting, QString> result;
        // Reads every dialog setting, so a write the dialog should not make also shows up.
        for (Setting s : DialogSettings)
            result[s] = settings.read(s);
        return result;
    }

    TempEnvironment env;
    HiveStore hive { env.registryPath() };
    SettingsStore settings { hive };
    QPointer<frmSettings> dialog;
};

TEST_F(frmSettingsTest, ShowsTheCaptionsOfItsControls)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), u"Sticky Notes Settings"_s);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(control<QGroupBox>(u"Frame3"_s)->title(), u"Opacity"_s);
    EXPECT_EQ(control<QGroupBox>(u"Frame4"_s)->title(), u"Background Gradient"_s);
    EXPECT_EQ(control<QGroupBox>(u"Frame6"_s)->title(), u"Header Gradient"_s);
    const QStringList captions { u"Left to Right"_s, u"Right to Left"_s, u"Bottom to Top"_s, u"Top to Bottom"_s,
        u"Off"_s };
    for (int k = 0; k < captions.size(); ++k) {
        auto* background = control<QRadioButton>(BackgroundOptions[k]);
        auto* header = control<QRadioButton>(HeaderOptions[k]);
        EXPECT_EQ(background->text(), captions[k]);
        EXPECT_EQ(header->text(), captions[k]);
        EXPECT_EQ(background->parent(), control<QGroupBox>(u"Frame4"_s));
        EXPECT_EQ(header->parent(), control<QGroupBox>(u"Frame6"_s));
        // In this order from the top.
        if (k > 0) {
            EXPECT_GT(background->y(), control<QRadioButton>(BackgroundOptions[k - 1])->y());
            EXPECT_GT(header->y(), control<QRadioButton>(HeaderOptions[k - 1])->y());
        }
    }
    // The background box sits left of the header box; OK is left of Cancel, on one row below the
    // on-top box.
    EXPECT_LT(control<QGroupBox>(u"Frame4"_s)->x(), control<QGroupBox>(u"Frame6"_s)->x());
    EXPECT_EQ(control<QCheckBox>(u"chkOnTop"_s)->text(), u"New notes - Always on top"_s);
    auto* ok = control<QPushButton>(u"OK"_s);
    auto* cancel = control<QPushButton>(u"Command1"_s);
    EXPECT_EQ(ok->text(), u"OK"_s);
    EXPECT_EQ(cancel->text(), u"Cancel"_s);
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(ok->y(), cancel->y());
    EXPECT_GT(ok->y(), control<QCheckBox>(u"chkOnTop"_s)->y());
    auto* slider = control<QSlider>(u"Slider1"_s);
    // The slider runs from 0 to 100 as a percent of full opacity.
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
}

TEST_F(frmSettingsTest, LoadingShowsTheStoredValues)
{
    // The slider shows transparency / 2.55 rounded with halves to even, and the label shows the
    // exact percent: 1.275 gives 0.5 and the slider 0, while 3.825 gives 1.5 and the slider 2.
    // Only an OnTop of 0 unticks the box. A direction's angle picks its option even with the
    // switch off. Off is picked when the switch is off and the angle is 0 or empty. Angles without
    // an option, such as 45 or 360, select none. With nothing stored, the background shows Top to
    // Bottom and the header Bottom to Top.
    const struct {
        const char* name;
        std::map<Setting, QString> values;
        int slider;
        QString label;
        bool onTop;
        QString background;
        QString header;
    } cases[] = {
        { "nothing stored", {}, 100, u"100%"_s, true, u"Option8"_s, u"Option13"_s },
        { "transparency 200", { { Setting::Transparency, u"200"_s } }, 78, u"78.4313725490196%"_s, true,
            u"Option8"_s, u"Option13"_s },
        { "transparency 127.5", { { Setting::Transparency, u"127.5"_s } }, 50, u"50%"_s, true, u"Option8"_s,
            u"Option13"_s },
        { "half rounds to even, down", { { Setting::Transparency, u"1.275"_s } }, 0, u"0.5%"_s, true, u"Option8"_s,
            u"Option13"_s },
        { "half rounds to even, up", { { Setting::Transparency, u"3.825"_s } }, 2, u"1.5%"_s, true, u"Option8"_s,
            u"Option13"_s },
        { "transparency 0", { { Setting::Transparency, u"0"_s } }, 0, u"0%"_s, true, u"Option8"_s, u"Option13"_s },
        { "unreadable transparency is opaque", { { Setting::Transparency, u"clear"_s } }, 100, u"100%"_s, true,
            u"Option8"_s, u"Option13"_s },
        { "transparency above 255 is opaque", { { Setting::Transparency, u"400"_s } }, 100, u"100%"_s, true,
            u"Option8"_s, u"Option13"_s },
        { "OnTop 0", { { Setting::OnTop, u"0"_s } }, 100, u"100%"_s, false, u"Option8"_s, u"Option13"_s },
        { "OnTop 2", { { Setting::OnTop, u"2"_s } }, 100, u"100%"_s, true, u"Option8"_s, u"Option13"_s },
        { "OnTop unreadable", { { Setting::OnTop, u"no"_s } }, 100, u"100%"_s, true, u"Option8"_s, u"Option13"_s },
        { "left to right",
            { { Setting::Gradient, u"True"_s }, { Setting::GradientAngle, u"0"_s },
                { Setting::HeaderGradient, u"True"_s }, { Setting::HeaderGradientAngle, u"0"_s } },
            100, u"100%"_s, true, u"Option5"_s, u"Option11"_s },
        { "switches read as the program's booleans",
            { { Setting::Gradient, u"1"_s }, { Setting::GradientAngle, u"0"_s },
                { Setting::HeaderGradient, u"0"_s }, { Setting::HeaderGradientAngle, u"0"_s } },
            100, u"100%"_s, true, u"Option5"_s, u"Option10"_s },
        { "off",
            { { Setting::Gradient, u"False"_s }, { Setting::GradientAngle, u"0"_s },
                { Setting::HeaderGradient, u"False"_s }, { Setting::HeaderGradientAngle, u"0"_s } },
            100, u"100%"_s, true, u"Option2"_s, u"Option10"_s },
        { "right to left and bottom to top",
            { { Setting::GradientAngle, u"180"_s }, { Setting::HeaderGradientAngle, u"90"_s } }, 100, u"100%"_s,
            true, u"Option6"_s, u"Option13"_s },
        { "bottom to top and right to left",
            { { Setting::GradientAngle, u"90"_s }, { Setting::HeaderGradientAngle, u"180"_s } }, 100, u"100%"_s,
            true, u"Option7"_s, u"Option12"_s },
        { "a direction whatever the switch says",
            { { Setting::Gradient, u"False"_s }, { Setting::GradientAngle, u"270"_s },
                { Setting::HeaderGradient, u"False"_s }, { Setting::HeaderGradientAngle, u"270"_s } },
            100, u"100%"_s, true, u"Option8"_s, u"Option14"_s },
        { "an angle without an option selects none",
            { { Setting::GradientAngle, u"45"_s }, { Setting::HeaderGradientAngle, u"360"_s } }, 100, u"100%"_s,
            true, QString(), QString() },
        { "no angle with the gradient off",
            { { Setting::Gradient, u"False"_s }, { Setting::GradientAngle, QString() } }, 100, u"100%"_s, true,
            u"Option2"_s, u"Option13"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a removed registry file and a new dialog.
        QFile::remove(env.registryPath());
        store(c.values);
        open();
        EXPECT_EQ(control<QSlider>(u"Slider1"_s)->value(), c.slider);
        EXPECT_EQ(control<QLabel>(u"Label1"_s)->text(), c.label);
        EXPECT_EQ(control<QCheckBox>(u"chkOnTop"_s)->isChecked(), c.onTop);
        EXPECT_EQ(selected(BackgroundOptions), c.background);
        EXPECT_EQ(selected(HeaderOptions), c.header);
    }
}

TEST_F(frmSettingsTest, MovingTheSliderShowsWholeNumbers)
{
    store({ { Setting::Transparency, u"200"_s } });
    open();
    auto* slider = control<QSlider>(u"Slider1"_s);
    auto* label = control<QLabel>(u"Label1"_s);
    // Loaded at 78 from 200, one step left shows a whole 77. End, PageDown by a step of 10, and
    // Home then show 100, 90 and 0.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(label->text(), u"77%"_s);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(label->text(), u"100%"_s);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(label->text(), u"90%"_s);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(label->text(), u"0%"_s);
}

TEST_F(frmSettingsTest, OkStoresTheChoicesAndHides)
{
    // OK stores slider * 2.55 as the transparency (50 gives 127.5, 99 gives 252.45, 78 gives
    // 198.9) and 1 or 0 for on-top. A direction is stored as True with its angle, Off as False
    // with 0. With no option selected, the switch is stored False with an empty angle.
    const struct {
        const char* name;
        std::map<Setting, QString> before;
        int slider;
        bool onTop;
        QString background; // "" leaves the loaded choice
        QString header;
        std::map<Setting, QString> expected;
    } cases[] = {
        { "opaque, defaults", {}, 100, true, QString(), QString(),
            { { Setting::OnTop, u"1"_s }, { Setting::Transparency, u"255"_s }, { Setting::Gradient, u"True"_s },
                { Setting::GradientAngle, u"270"_s }, { Setting::HeaderGradient, u"True"_s },
                { Setting::HeaderGradientAngle, u"90"_s } } },
        { "half, off, not on top", {}, 50, false, u"Option2"_s, u"Option10"_s,
            { { Setting::OnTop, u"0"_s }, { Setting::Transparency, u"127.5"_s }, { Setting::Gradient, u"False"_s },
                { Setting::GradientAngle, u"0"_s }, { Setting::HeaderGradient, u"False"_s },
                { Setting::HeaderGradientAngle, u"0"_s } } },
        { "left to right, right to left", {}, 1, true, u"Option5"_s, u"Option12"_s,
            { { Setting::OnTop, u"1"_s }, { Setting::Transparency, u"2.55"_s }, { Setting::Gradient, u"True"_s },
                { Setting::GradientAngle, u"0"_s }, { Setting::HeaderGradient, u"True"_s },
                { Setting::HeaderGradientAngle, u"180"_s } } },
        { "right to left, top to bottom", {}, 0, true, u"Option6"_s, u"Option14"_s,
            { { Setting::OnTop, u"1"_s }, { Setting::Transparency, u"0"_s }, { Setting::Gradient, u"True"_s },
                { Setting::GradientAngle, u"180"_s }, { Setting::HeaderGradient, u"True"_s },
                { Setting::HeaderGradientAngle, u"270"_s } } },
        { "bottom to top, left to right", {}, 99, true, u"Option7"_s, u"Option11"_s,
            { { Setting::OnTop, u"1"_s }, { Setting::Transparency, u"252.45"_s }, { Setting::Gradient, u"True"_s },
                { Setting::GradientAngle, u"90"_s }, { Setting::HeaderGradient, u"True"_s },
                { Setting::HeaderGradientAngle, u"0"_s } } },
        { "none selected",
            { { Setting::GradientAngle, u"45"_s }, { Setting::HeaderGradientAngle, u"1"_s },
                { Setting::Transparency, u"200"_s } },
            78, true, QString(), QString(),
            { { Setting::OnTop, u"1"_s }, { Setting::Transparency, u"198.9"_s }, { Setting::Gradient, u"False"_s },
                { Setting::GradientAngle, QString() }, { Setting::HeaderGradient, u"False"_s },
                { Setting::HeaderGradientAngle, QString() } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(env.registryPath());
        store(c.before);
        open();
        QSignalSpy accepted(dialog.data(), &QDialog::accepted);
        control<QSlider>(u"Slider1"_s)->setValue(c.slider);
        control<QCheckBox>(u"chkOnTop"_s)->setChecked(c.onTop);
        if (!c.background.isEmpty())
            control<QRadioButton>(c.background)->click();
        if (!c.header.isEmpty())
            control<QRadioButton>(c.header)->click();
        QTest::mouseClick(control<QPushButton>(u"OK"_s), Qt::LeftButton);
        // All six settings are compared, including those the case did not touch, such as the
        // default angles 270 and 90.
        EXPECT_EQ(stored(), c.expected);
        EXPECT_EQ(accepted.count(), 1);
        ASSERT_FALSE(dialog.isNull()) << "OK only hides the dialog";
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(frmSettingsTest, CancelStoresNothingAndKeepsTheChoicesForTheNextShowing)
{
    store({ { Setting::Transparency, u"200"_s }, { Setting::GradientAngle, u"90"_s } });
    // The file's raw bytes before opening, to show that Cancel and the frame close write nothing.
    const QByteArray before = readFile(env.registryPath());
    open();
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    control<QSlider>(u"Slider1"_s)->setValue(20);
    control<QCheckBox>(u"chkOnTop"_s)->setChecked(false);
    control<QRadioButton>(u"Option2"_s)->click();
    control<QRadioButton>(u"Option14"_s)->click();
    QTest::mouseClick(control<QPushButton>(u"Command1"_s), Qt::LeftButton);

    EXPECT_EQ(readFile(env.registryPath()), before);
    EXPECT_EQ(rejected.count(), 1);
    ASSERT_FALSE(dialog.isNull()) << "Cancel only hides the dialog";
    EXPECT_FALSE(dialog->isVisible());

    // Shown again: the choices left at the first showing, not the stored ones.
    dialog->show();
    EXPECT_EQ(control<QSlider>(u"Slider1"_s)->value(), 20);
    EXPECT_EQ(control<QLabel>(u"Label1"_s)->text(), u"20%"_s);
    EXPECT_FALSE(control<QCheckBox>(u"chkOnTop"_s)->isChecked());
    EXPECT_EQ(selected(BackgroundOptions), u"Option2"_s);
    EXPECT_EQ(selected(HeaderOptions), u"Option14"_s);

    // Closed through the frame it is gone, with nothing stored; a new one shows the stored values.
    dialog->close();
    // The frame close deletes the dialog later; flushing DeferredDelete turns the QPointer null
    // now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // The frame close also counts as a rejection, the second one seen.
    EXPECT_EQ(rejected.count(), 2);
    EXPECT_EQ(readFile(env.registryPath()), before);
    open();
    // The new dialog shows the stored 200 as its exact percent and the stored angle 90 as Bottom
    // to Top. The unstored header shows its default.
    EXPECT_EQ(control<QLabel>(u"Label1"_s)->text(), u"78.4313725490196%"_s);
    EXPECT_TRUE(control<QCheckBox>(u"chkOnTop"_s)->isChecked());
    EXPECT_EQ(selected(BackgroundOptions), u"Option7"_s);
    EXPECT_EQ(selected(HeaderOptions), u"Option13"_s);
}

TEST_F(frmSettingsTest, PercentTextHasFifteenSignificantDigits)
{
    // percentText prints up to 15 significant digits with no trailing zeros. 200 / 2.55 prints as
    // 78.4313725490196, and 255 / 2.55 prints as 100 whatever its last binary digits.
    const struct {
        double percent;
        QString text;
    } cases[] = { { 0, u"0%"_s }, { 100, u"100%"_s }, { 255 / 2.55, u"100%"_s },
        { 200 / 2.55, u"78.4313725490196%"_s }, { 0.5, u"0.5%"_s }, { 37, u"37%"_s } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(frmSettings::percentText(c.percent), c.text);
    }
}

} // namespace
