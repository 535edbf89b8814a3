/*
 * A font dialog with a face list, a four-entry style list, an editable size box, strikeout and
 * underline boxes, a colour box of sixteen named colours plus at most one Custom entry, and a
 * sample label. Every control change runs refresh, which checks the typed size, enables OK only
 * for a valid one and restyles the sample from selectedFont and m_color. setCurrentFont loads the
 * controls with their signals blocked and refreshes once; selectedFont starts from that stored
 * font and overlays what the controls define. setSizeLimits rebuilds the size list while keeping
 * the typed text.
 */
#include "FontChooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sizes a font list usually offers; a limit keeps those inside it.
constexpr int StandardSizes[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };
// Largest size accepted when no limit is given.
constexpr int LargestSize = 1638;

// The values match the row order of the style list, and each italic variant is its upright one
// plus 1, which styleOf and selectedFont rely on.
enum Style { Regular, Italic, Bold, BoldItalic };

int styleOf(const QFont& font)
{
    // Example: a bold italic font gives Bold + 1 = 3, BoldItalic.
    return (font.bold() ? Bold : Regular) + (font.italic() ? 1 : 0);
}

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

// Built once; each name becomes an entry's text and its colour the entry's data, which selectColor
// looks up.
const QList<QPair<QString, QColor>>& FontChooser::classicColors()
{
    static const QList<QPair<QString, QColor>> colors = {
        { u"Black"_s, QColor(0, 0, 0) },
        { u"Maroon"_s, QColor(128, 0, 0) },
        { u"Green"_s, QColor(0, 128, 0) },
        { u"Olive"_s, QColor(128, 128, 0) },
        { u"Navy"_s, QColor(0, 0, 128) },
        { u"Purple"_s, QColor(128, 0, 128) },
        { u"Teal"_s, QColor(0, 128, 128) },
        { u"Gray"_s, QColor(128, 128, 128) },
        { u"Silver"_s, QColor(192, 192, 192) },
        { u"Red"_s, QColor(255, 0, 0) },
        { u"Lime"_s, QColor(0, 255, 0) },
        { u"Yellow"_s, QColor(255, 255, 0) },
        { u"Blue"_s, QColor(0, 0, 255) },
        { u"Fuchsia"_s, QColor(255, 0, 255) },
        { u"Aqua"_s, QColor(0, 255, 255) },
        { u"White"_s, QColor(255, 255, 255) },
    };
    return colors;
}

FontChooser::FontChooser(QWidget* parent)
    : QDialog(parent)
    , m_faces(new QListWidget(this))
    , m_styles(new QListWidget(this))
    , m_sizes(new QComboBox(this))
    , m_sizeHint(new QLabel(this))
    , m_strikeout(new QCheckBox(u"Stri&keout"_s, this))
    , m_underline(new QCheckBox(u"&Underline"_s, this))
    , m_colors(new QComboBox(this))
    , m_otherColor(new QPushButton(u"&Other..."_s, this))
    , m_sample(new QLabel(u"AaBbYyZz"_s, this))
{
    setWindowTitle(u"Font"_s);
    m_faces->setObjectName(u"lstFace"_s);
    m_styles->setObjectName(u"lstStyle"_s);
    m_sizes->setObjectName(u"cboSize"_s);
    m_sizeHint->setObjectName(u"lblSizeHint"_s);
    m_strikeout->setObjectName(u"chkStrikeout"_s);
    m_underline->setObjectName(u"chkUnderline"_s);
    m_colors->setObjectName(u"cboColor"_s);
    m_otherColor->setObjectName(u"cmdColor"_s);
    m_sample->setObjectName(u"lblSample"_s);

    m_faces->addItems(QFontDatabase::families());
    m_styles->addItems({ u"Regular"_s, u"Italic"_s, u"Bold"_s, u"Bold Italic"_s });
    // Editable with NoInsert, so any typed size is accepted as text but never added as a list
    // item.
    m_sizes->setEditable(true);
    m_sizes->setInsertPolicy(QComboBox::NoInsert);
    m_sizeHint->setVisible(false);
    for (const auto& [name, color] : classicColors())
        m_colors->addItem(swatch(color), name, color);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(180, 50);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so refresh can enable OK only for a valid size.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(u"cmdOK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cmdCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The buddy lets each label's & mnemonic move focus to its control.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text, this);
        caption->setBuddy(buddy);
        return caption;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(u"&Font:"_s, m_faces), 0, 0);
    grid->addWidget(label(u"Font st&yle:"_s, m_styles), 0, 1);
    grid->addWidget(label(u"&Size:"_s, m_sizes), 0, 2);
    grid->addWidget(m_faces, 1, 0);
    grid->addWidget(m_styles, 1, 1);
    grid->addWidget(m_sizes, 1, 2, Qt::AlignTop);
    grid->addWidget(m_sizeHint, 2, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    auto* effects = new QGroupBox(u"Effects"_s, this);
    auto* effectsLayout = new QGridLayout(effects);
    effectsLayout->addWidget(m_strikeout, 0, 0, 1, 2);
    effectsLayout->addWidget(m_underline, 1, 0, 1, 2);
    effectsLayout->addWidget(label(u"&Color:"_s, m_colors), 2, 0, 1, 2);
    effectsLayout->addWidget(m_colors, 3, 0);
    effectsLayout->addWidget(m_otherColor, 3, 1);
    auto* sample = new QGroupBox(u"Sample"_s, this);
    (new QVBoxLayout(sample))->addWidget(m_sample);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sample, 3, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(m_faces, &QListWidget::currentRowChanged, this, &FontChooser::refresh);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontChooser::refresh);
    connect(m_sizes, &QComboBox::currentTextChanged, this, &FontChooser::refresh);
    connect(m_strikeout, &QCheckBox::toggled, this, &FontChooser::refresh);
    connect(m_underline, &QCheckBox::toggled, this, &FontChooser::refresh);
    // An index of -1, as when the box is emptied, keeps the previous colour.
    connect(m_colors, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_color = m_colors->itemData(index).value<QColor>();
        refresh();
    });
    connect(m_otherColor, &QPushButton::clicked, this, &FontChooser::chooseOtherColor);

    // The size list must exist before setCurrentFont, so a standard size can select its entry; the
    // dialog starts with its own font.
    fillSizes();
    setCurrentFont(font());
}

void FontChooser::setSizeLimits(int minSize, int maxSize)
{
    m_minSize = minSize;
    m_maxSize = maxSize;
    // Clearing the list would lose the typed size, so the text is saved and written back; refresh
    // then checks it against the new range.
    const QString text = m_sizes->currentText();
    fillSizes();
    m_sizes->setEditText(text);
    refresh();
}

void FontChooser::fillSizes()
{
    // Limits count only when either is nonzero, so setSizeLimits(0, 0) returns to the unlimited
    // range. Example: limits 10 and 20 list 10, 11, 12, 14, 16, 18 and 20.
    const bool limited = m_minSize != 0 || m_maxSize != 0;
    // Without the blocker, clearing and refilling would fire currentTextChanged and refresh
    // against a half-built list.
    const QSignalBlocker block(m_sizes);
    m_sizes->clear();
    for (int size : StandardSizes) {
        if (!limited || (size >= m_minSize && size <= m_maxSize))
            m_sizes->addItem(QString::number(size));
    }
}

void FontChooser::setCurrentFont(const QFont& font)
{
    m_font = font;
    {
        // All controls are loaded silently so refresh runs once, at the end, with every control in
        // its new state.
        const QSignalBlocker blockFaces(m_faces);
        const QSignalBlocker blockStyles(m_styles);
        const QSignalBlocker blockSizes(m_sizes);
        const QSignalBlocker blockStrikeout(m_strikeout);
        const QSignalBlocker blockUnderline(m_underline);
        // A face the system lacks stays the font's face unless another one is picked.
        const auto found = m_faces->findItems(font.family(), Qt::MatchFixedString);
        m_faces->setCurrentRow(found.isEmpty() ? -1 : m_faces->row(found.first()));
        // Remembered so selectedFont can tell whether the user picked another style.
        m_initialStyle = styleOf(font);
        m_styles->setCurrentRow(m_initialStyle);
        // A font sized in pixels reports no point size, so the size is taken from the resolved
        // font instead.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        // Written as the size box reads it back, so a fractional size survives a comma-decimal locale.
        const QString sizeText = locale().toString(points);
        // A standard size selects its entry; the edit text is set either way, so a size such as 13
        // or 10.5 still shows. In a comma-decimal locale 10.5 becomes "10,5", which enteredSize
        // reads back with the same locale.
        const int index = m_sizes->findText(sizeText);
        if (index >= 0)
            m_sizes->setCurrentIndex(index);
        m_sizes->setEditText(sizeText);
        m_strikeout->setChecked(font.strikeOut());
        m_underline->setChecked(font.underline());
    }
    refresh();
}

QFont FontChooser::selectedFont() const
{
    QFont font = m_font;
    if (const QListWidgetItem* face = m_faces->currentItem())
        font.setFamily(face->text());
    // Example: a bold italic font changed to Italic gets normal weight and italic on.
    const int style = m_styles->currentRow();
    // An untouched style keeps the font's own weight (a semi-bold face stays semi-bold).
    if (style != m_initialStyle && style >= 0) {
        font.setWeight(style >= Bold ? QFont::Bold : QFont::Normal);
        font.setItalic(style == Italic || style == BoldItalic);
    }
    // An invalid size leaves the stored font's size unchanged.
    if (const int tenths = pointSizeTenths(); tenths > 0)
        font.setPointSizeF(tenths / 10.0);
    font.setStrikeOut(m_strikeout->isChecked());
    font.setUnderline(m_underline->isChecked());
    return font;
}

double FontChooser::enteredSize() const
{
    bool ok = false;
    // Zero means invalid: text that does not parse, an infinite value, or a value outside the
    // range. Without limits the range is 1 to 1638, so "0.5" gives 0; with limits 8 and 72, "100"
    // gives 0.
    const double size = locale().toDouble(m_sizes->currentText().trimmed(), &ok);
    if (!ok || !std::isfinite(size))
        return 0;
    const bool limited = m_minSize != 0 || m_maxSize != 0;
    const double low = limited ? m_minSize : 1;
    const double high = limited ? m_maxSize : LargestSize;
    return size >= low && size <= high ? size : 0;
}

int FontChooser::pointSizeTenths() const
{
    // Rounds to tenths of a point: 10.26 becomes 103, so selectedFont sets 10.3.
    return static_cast<int>(std::lround(enteredSize() * 10));
}

void FontChooser::setColor(const QColor& color)
{
    m_color = color;
    // selectColor blocks the box's signals, so the index handler does not run and refresh is
    // called once here.
    selectColor(color);
    refresh();
}

void FontChooser::selectColor(const QColor& color)
{
    const QSignalBlocker block(m_colors);
    // The old Custom entry is dropped before the lookup, so a new custom colour replaces it and a
    // classic colour selects its own entry.
    const int custom = m_colors->findText(u"Custom"_s);
    if (custom >= 0)
        m_colors->removeItem(custom);
    // Looks up the entries' data, so a custom colour equal to a classic one selects the classic
    // entry.
    int index = m_colors->findData(color);
    if (index < 0) {
        // A colour outside the classic sixteen is kept and shown as its own entry.
        m_colors->addItem(swatch(color), u"Custom"_s, color);
        index = m_colors->count() - 1;
    }
    m_colors->setCurrentIndex(index);
}

void FontChooser::chooseOtherColor()
{
    QColorDialog dialog(m_color, this);
    dialog.setObjectName(u"dlgOtherColor"_s);
    // Uses the toolkit's own colour dialog rather than the platform's.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling leaves the colour and the box as they were.
    if (dialog.exec() == QDialog::Accepted)
        setColor(dialog.selectedColor());
}

void FontChooser::refresh()
{
    const bool limited = m_minSize != 0 || m_maxSize != 0;
    const bool valid = pointSizeTenths() > 0;
    // OK is enabled only while the size is valid, so an accepted dialog always holds a usable
    // size.
    m_ok->setEnabled(valid);
    m_sizeHint->setText(limited ? u"Size must be between %1 and %2 points."_s.arg(m_minSize).arg(m_maxSize)
                                : u"Size must be a number of points."_s);
    // The hint text names the current range and shows only while the size is invalid.
    m_sizeHint->setVisible(!valid);
    // While the size is invalid the sample keeps its last valid look.
    if (valid) {
        m_sample->setFont(selectedFont());
        QPalette palette = m_sample->palette();
        // QLabel draws its text in the WindowText role, so the chosen colour shows in the sample.
        palette.setColor(QPalette::WindowText, m_color);
        m_sample->setPalette(palette);
    }
}
