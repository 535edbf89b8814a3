// skinsheet OUT.png [SCALE]: the contact sheet of the skinned button. Every style in every state, with
// caption, icon, and both, side by side in one PNG, so the faces can be compared at a glance.

#include "toolkit/ui/SkinButton.h"
#include "toolkit/ui/SkinButtonPainter.h"
#include "toolkit/ui/SkinButtonShade.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using SkinButtonShade::rgb;

namespace {

// The button is centred in its cell: (92 - 84) / 2 = 4 pixels across and (30 - 22) / 2 = 4 down.
constexpr int kButtonW = 84;
constexpr int kButtonH = 22;
constexpr int kCellW = 92;
constexpr int kCellH = 30;
constexpr int kLabelW = 120;
// The header holds two text rows: state names at y 2 to 20 and content kinds at y 20 to 38.
constexpr int kHeaderH = 40;
// Equals the 255, 0, 255 fill of testIcon, so the icon's background is masked out.
constexpr quint32 kMagenta = 0xFF00FF;

// A 16 x 16 arrow on magenta, the way the ticker's icons carry their mask.
QImage testIcon()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int y = 3; y < 13; ++y) {
        // The row width grows and shrinks: y = 3 gives x 4 to 6, y = 7 and y = 8 give x 4 to 10, y
        // = 12 gives x 4 to 6; the first and last pixel of each row take the darker outline
        // colour.
        const int reach = y < 8 ? y - 3 : 12 - y;
        for (int x = 4; x <= 6 + reach; ++x)
            img.setPixelColor(x, y, x == 4 || x == 6 + reach ? QColor(0, 60, 120) : QColor(40, 140, 220));
    }
    return img;
}

// theme is passed to setThemeServiceAvailable; custom switches on the custom colours set in
// paintCell.
struct Row {
    QString label;
    int style;
    bool custom;
    bool theme;
};

struct Column {
    int state; // 0 = toggled down (a toggle whose Value is true)
    bool caption;
    bool icon;
};

void paintCell(QPainter& p, const Row& row, const Column& col, const QImage& icon)
{
    // Only caption columns get a caption; icon-only cells get an empty string.
    SkinButtonProperties props = SkinButtonProperties::forNewControl(col.caption ? u"&Both"_s : QString());
    props.Style = row.style;
    props.UseCustomColors = row.custom;
    if (row.custom) {
        const quint32 window = rgb(184, 208, 236);
        // Style 5 gets a darker back colour and style 8 a lighter highlight; the other custom
        // styles use the window colour for both.
        props.BackColor = row.style == 5 ? rgb(147, 166, 189) : window;
        props.HighlightColor = row.style == 8 ? rgb(214, 230, 250) : window;
        props.FontHighlightColor = rgb(20, 60, 120);
    }
    if (col.icon) {
        props.Icon = icon;
        props.UseMaskColor = true;
        props.MaskColor = kMagenta;
        props.IconAlign = col.caption ? 1 : 0;
    }
    if (col.state == 4)
        props.Enabled = false;
    // The toggled-down column is a ButtonType 1 button whose Value is true.
    if (col.state == 0) {
        props.ButtonType = 1;
        props.Value = true;
    }
    SkinButton button(props);
    button.setThemeServiceAvailable(row.theme);
    button.resize(kButtonW, kButtonH);
    SkinButtonFace face = button.face();
    // Hot and pressed are written straight into the face; normal, disabled and toggled down come
    // from the properties through button.face().
    if (col.state == 2 || col.state == 3)
        face.state = col.state;
    SkinButtonPainter::paint(p, face);
}

} // namespace

int main(int argc, char** argv)
{
    // Lets the sheet render without a display; a platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // The argument list includes the program name, so OUT.png alone gives 2 entries and OUT.png
    // SCALE gives 3.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: skinsheet OUT.png [SCALE]\n");
        return 2;
    }
    int scale = 1;
    if (args.size() == 3) {
        bool ok = false;
        scale = args.at(2).toInt(&ok);
        if (!ok || scale < 1 || scale > 8) {
            std::fprintf(stderr, "skinsheet: SCALE must be a whole number from 1 to 8\n");
            return 2;
        }
    }

    std::vector<Row> rows;
    // 11 styles, one style without the theme service and three with custom colours make 15 rows.
    for (int s = 0; s <= 10; ++s)
        rows.push_back({ u"style %1"_s.arg(s), s, false, true });
    rows.push_back({ u"style 6, no theme"_s, 6, false, false });
    for (int s : { 5, 7, 8 })
        rows.push_back({ u"style %1, custom"_s.arg(s), s, true, true });

    std::vector<Column> cols;
    // Five states times three content kinds make 15 columns, so the sheet is 120 + 15 × 92 = 1500
    // by 40 + 15 × 30 = 490 pixels before scaling.
    for (int state : { 1, 2, 3, 4, 0 })
        for (auto [caption, icon] : { std::pair { true, false }, { false, true }, { true, true } })
            cols.push_back({ state, caption, icon });

    const QSize size(
        kLabelW + static_cast<int>(cols.size()) * kCellW, kHeaderH + static_cast<int>(rows.size()) * kCellH);
    QImage sheet(size * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    // Everything below is laid out in unscaled units; the painter multiplies it by SCALE.
    p.scale(scale, scale);
    const QImage icon = testIcon();

    QFont labelFont = QApplication::font();
    labelFont.setPixelSize(11);
    p.setFont(labelFont);
    p.setPen(Qt::black);
    // Indexed by the state number, so index 0 is the toggled-down column.
    const QString stateNames[] = { u"toggled down"_s, u"1 normal"_s, u"2 hot"_s, u"3 pressed"_s, u"4 disabled"_s };
    // Steps by 3 because each state heads a group of three adjacent columns.
    for (std::size_t c = 0; c < cols.size(); c += 3) {
        const QRect group(kLabelW + static_cast<int>(c) * kCellW, 2, 3 * kCellW, 18);
        p.drawText(group, Qt::AlignCenter, stateNames[cols[c].state]);
        p.drawLine(group.left() + 2, group.bottom(), group.right() - 2, group.bottom());
    }
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const QString what = cols[c].caption && cols[c].icon ? u"both"_s : cols[c].icon ? u"icon"_s : u"caption"_s;
        p.drawText(QRect(kLabelW + static_cast<int>(c) * kCellW, 20, kCellW, 18), Qt::AlignCenter, what);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = kHeaderH + static_cast<int>(r) * kCellH;
        p.setPen(Qt::black);
        p.drawText(QRect(6, y, kLabelW - 8, kCellH), Qt::AlignVCenter | Qt::AlignLeft, rows[r].label);
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // save and restore keep each translate from adding up across cells.
            p.save();
            p.translate(
                kLabelW + static_cast<int>(c) * kCellW + (kCellW - kButtonW) / 2, y + (kCellH - kButtonH) / 2);
            paintCell(p, rows[r], cols[c], icon);
            p.restore();
        }
    }
    // The painter is ended before the image is saved.
    p.end();

    if (!sheet.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "skinsheet: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
