/*
 * Builds the settings dialog and converts between the settings store's texts and its controls.
 * Form_Load reads the store once, when the dialog is constructed. OK_Click writes all six settings
 * back and accepts. Transparency is stored on a 0 to 255 scale and shown as a 0 to 100 percent
 * slider. Each gradient frame pairs four radio buttons with the angles 0, 180, 90 and 270 through
 * GradientOptions, plus an Off option, in both directions of the conversion.
 */
#include "notes/ui/frmSettings.h"

#include "shell/settings/BooleanText.h"
#include "shell/settings/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

/** The options of one gradient frame: the four directions with their angles, then "Off". */
struct GradientOptions {
    std::array<std::pair<QRadioButton*, int>, 4> directions;
    QRadioButton* off;

    /** Selects the option of a stored angle; an angle without an option selects none. */
    void load(int angle, bool on) const
    {
        // Off is chosen only for a stored angle of 0 with the switch off; any other angle selects
        // its direction even when the switch is off, and an angle such as 45 leaves every option
        // unchecked.
        if (angle == 0 && !on) {
            off->setChecked(true);
            return;
        }
        for (const auto& [option, optionAngle] : directions) {
            if (optionAngle == angle)
                option->setChecked(true);
        }
    }

    /** The gradient switch and angle to store: the first selected direction, else "Off", else none. */
    std::pair<QString, QString> choice() const
    {
        // Sibling radio buttons in one frame are auto-exclusive, so at most one is checked.
        for (const auto& [option, angle] : directions) {
            if (option->isChecked())
                return { u"True"_s, QString::number(angle) };
        }
        if (off->isChecked())
            return { u"False"_s, u"0"_s };
        // With nothing selected the angle is stored as an empty string.
        return { u"False"_s, QString() };
    }
};

// Read as the note windows read them, so the dialog opens showing what the notes show.
bool readSwitch(const QString& text)
{
    // Text the parser does not recognise counts as off.
    return BooleanText::parse(text).value_or(false);
}

int readAngle(const QString& text)
{
    // Text that is not a whole number gives 0, which loads as Left to Right or Off.
    return text.trimmed().toInt();
}

QRadioButton* addOption(QGroupBox* frame, const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    // Relies on the frame having a layout, as addFrame gives it.
    frame->layout()->addWidget(option);
    return option;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, QLayout* layout)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setLayout(layout);
    return frame;
}

/** The options of a frame, directions in the order of their angles' table. */
GradientOptions gradientOptions(QRadioButton* leftToRight, QRadioButton* rightToLeft, QRadioButton* bottomToTop,
    QRadioButton* topToBottom, QRadioButton* off)
{
    // The pairing here decides both which option a stored angle checks and which angle OK stores.
    return { { { { leftToRight, 0 }, { rightToLeft, 180 }, { bottomToTop, 90 }, { topToBottom, 270 } } }, off };
}

} // namespace

frmSettings::frmSettings(SettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_store(store)
{
    setObjectName(u"frmSettings"_s);
    setWindowTitle(Caption);
    setModal(false);
    // Closing through the frame destroys the dialog; OK and Cancel only hide it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* opacityRow = new QHBoxLayout;
    Frame3 = addFrame(this, u"Frame3"_s, u"Opacity"_s, opacityRow);
    Slider1 = new QSlider(Qt::Horizontal, Frame3);
    Slider1->setObjectName(u"Slider1"_s);
    Slider1->setRange(0, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(10);
    Slider1->setTickInterval(10);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setMinimumWidth(220);
    Label1 = new QLabel(Frame3);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the longest text the loading gives, so the slider does not jump when it moves.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(u"100.000000000000%"_s));
    opacityRow->addWidget(Slider1, 1);
    opacityRow->addWidget(Label1);

    Frame4 = addFrame(this, u"Frame4"_s, u"Background Gradient"_s, new QVBoxLayout);
    Option5 = addOption(Frame4, u"Option5"_s, u"Left to Right"_s);
    Option6 = addOption(Frame4, u"Option6"_s, u"Right to Left"_s);
    Option7 = addOption(Frame4, u"Option7"_s, u"Bottom to Top"_s);
    Option8 = addOption(Frame4, u"Option8"_s, u"Top to Bottom"_s);
    Option2 = addOption(Frame4, u"Option2"_s, u"Off"_s);
    Frame6 = addFrame(this, u"Frame6"_s, u"Header Gradient"_s, new QVBoxLayout);
    Option11 = addOption(Frame6, u"Option11"_s, u"Left to Right"_s);
    Option12 = addOption(Frame6, u"Option12"_s, u"Right to Left"_s);
    Option13 = addOption(Frame6, u"Option13"_s, u"Bottom to Top"_s);
    Option14 = addOption(Frame6, u"Option14"_s, u"Top to Bottom"_s);
    Option10 = addOption(Frame6, u"Option10"_s, u"Off"_s);

    chkOnTop = new QCheckBox(u"New notes - Always on top"_s, this);
    chkOnTop->setObjectName(u"chkOnTop"_s);

    OK = new QPushButton(u"OK"_s, this);
    OK->setObjectName(u"OK"_s);
    OK->setDefault(true);
    Command1 = new QPushButton(u"Cancel"_s, this);
    Command1->setObjectName(u"Command1"_s);

    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame4);
    frames->addWidget(Frame6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
    layout->addLayout(frames);
    layout->addWidget(chkOnTop);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Slider1, &QSlider::valueChanged, this, &frmSettings::Slider1_Change);
    connect(OK, &QPushButton::clicked, this, &frmSettings::OK_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSettings::Command1_Click);

    // Runs last, after every control it fills exists.
    Form_Load();
}

frmSettings::~frmSettings() = default;

QString frmSettings::percentText(double percent)
{
    // Fifteen significant digits: 200 / 2.55 shows as 78.4313725490196.
    return QString::number(percent, 'g', 15) + u'%';
}

void frmSettings::Form_Load()
{
    bool ok = false;
    double transparency = m_store.read(Setting::Transparency).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(transparency))
        transparency = settingInfo(Setting::Transparency).defaultValue.toDouble();
    transparency = std::clamp(transparency, 0.0, 255.0);
    // A stored 200 gives 78.4313725490196 percent, so the slider sits at 78.
    const double percent = transparency / 2.55;
    // The slider starts where the stored opacity is, so OK without touching it keeps that opacity.
    Slider1->setValue(int(std::nearbyint(percent)));
    Label1->setText(percentText(percent));

    const int onTop = m_store.read(Setting::OnTop).trimmed().toInt(&ok);
    // Only a readable 0 unchecks the box; missing or unreadable text leaves it checked.
    chkOnTop->setChecked(!ok || onTop != 0);

    gradientOptions(Option5, Option6, Option7, Option8, Option2)
        .load(readAngle(m_store.read(Setting::GradientAngle)), readSwitch(m_store.read(Setting::Gradient)));
    gradientOptions(Option11, Option12, Option13, Option14, Option10)
        .load(readAngle(m_store.read(Setting::HeaderGradientAngle)),
            readSwitch(m_store.read(Setting::HeaderGradient)));
}

void frmSettings::Slider1_Change(int position)
{
    // The slider gives whole numbers, so moving it replaces a fractional label: 78 shows as "78%".
    Label1->setText(percentText(position));
}

void frmSettings::OK_Click()
{
    // Slider 100 stores 255 and 50 stores 127.5; fifteen significant digits hide the rounding
    // error of 2.55.
    const QString transparency = QString::number(Slider1->value() * 2.55, 'g', 15);
    const auto [gradient, gradientAngle] = gradientOptions(Option5, Option6, Option7, Option8, Option2).choice();
    const auto [headerGradient, headerGradientAngle]
        = gradientOptions(Option11, Option12, Option13, Option14, Option10).choice();
    // Each setting is written separately, in this order, before the dialog is accepted.
    m_store.write(Setting::OnTop, chkOnTop->isChecked() ? u"1"_s : u"0"_s);
    m_store.write(Setting::Transparency, transparency);
    m_store.write(Setting::Gradient, gradient);
    m_store.write(Setting::GradientAngle, gradientAngle);
    m_store.write(Setting::HeaderGradient, headerGradient);
    m_store.write(Setting::HeaderGradientAngle, headerGradientAngle);
    accept();
}

void frmSettings::Command1_Click()
{
    // Nothing is written; the controls keep whatever the user changed for the next showing.
    reject();
}
