/*
 * Builds and shows a frameless tip window for a skinned button that does not take activation. The
 * constructor measures the word-wrapped text and the optional bold title row with its icon, then
 * sizes the window once. showUnder places the window under or above the owner and records where
 * the balloon stem must point. updateShape and paintEvent both draw the same outline(), which
 * depends on bodyRect, m_stemX and m_stemBelow, so those are set before the mask is rebuilt. A
 * plain tip is a rectangle, and a balloon is a rounded body plus a triangular stem, masked to that
 * outline.
 */
#include "toolkit/ui/SkinButtonTooltip.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int kPadding = 6;
constexpr int kStem = 8;
constexpr int kRadius = 6;
constexpr int kIconSize = 16;
constexpr int kMaxTextWidth = 300;

QFont titleFont(const QFont& base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}

} // namespace

SkinButtonTooltip::SkinButtonTooltip(QWidget* owner, const Content& content)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_content(content)
{
    setObjectName(QStringLiteral("skinButtonTooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_content.balloon)
        setAttribute(Qt::WA_TranslucentBackground);
    setFont(QApplication::font("QTipLabel"));

    const QFontMetrics fm(font());
    // The rectangle's height is only a bound. The text wraps at kMaxTextWidth, and the returned
    // rectangle gives the size the text needs.
    const QRect text = fm.boundingRect(QRect(0, 0, kMaxTextWidth, 0x7FFF), Qt::TextWordWrap, m_content.text);
    int width = text.width();
    int height = text.height();
    // A title row exists when there is a title or an icon. paintEvent uses the same test, so the
    // measured size and the drawing agree.
    const bool hasTitle = !m_content.title.isEmpty() || m_content.icon != 0;
    if (hasTitle) {
        const QFontMetrics tfm(titleFont(font()));
        const int titleWidth
            = (m_content.icon ? kIconSize + kPadding : 0) + tfm.horizontalAdvance(m_content.title);
        width = std::max(width, titleWidth);
        // The title row is as tall as the icon or the bold font, whichever is larger, plus half a
        // padding gap before the text.
        height += std::max(kIconSize, tfm.height()) + kPadding / 2;
    }
    const int stem = m_content.balloon ? kStem : 0;
    // Example: 200 by 30 of text with no title in a balloon gives 200 + 12 + 2 = 214 by 30 + 12 +
    // 2 + 8 = 52.
    resize(width + 2 * kPadding + 2, height + 2 * kPadding + 2 + stem);
}

QRect SkinButtonTooltip::bodyRect() const
{
    const int stem = m_content.balloon ? kStem : 0;
    // The stem takes kStem pixels from the side that faces the owner: the top when the tip is
    // under it, the bottom when it is above. The -1 keeps the right and bottom edges inside the
    // widget.
    return m_stemBelow ? rect().adjusted(0, 0, -1, -1 - stem) : rect().adjusted(0, stem, -1, -1);
}

QPainterPath SkinButtonTooltip::outline() const
{
    QPainterPath path;
    const QRectF body = bodyRect();
    if (!m_content.balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, kRadius, kRadius);
    // The stem points at the owner: up from under it, down from above it.
    const qreal x
        = std::clamp<qreal>(m_stemX, kRadius + kStem, std::max<qreal>(kRadius + kStem, width() - kRadius - kStem));
    // The stem x is kept kRadius + kStem from either side, so the stem sits on the straight part
    // of the edge. The max keeps the clamp range valid on a very narrow tip. The base overlaps the
    // body by one pixel, so united() joins the stem and the body into one outline.
    const qreal base = m_stemBelow ? body.bottom() - 1 : body.top() + 1;
    QPainterPath stem;
    stem.moveTo(x - kStem / 2.0, base);
    stem.lineTo(x, m_stemBelow ? height() : 0);
    stem.lineTo(x + kStem / 2.0, base);
    stem.closeSubpath();
    return path.united(stem);
}

QIcon SkinButtonTooltip::titleIcon() const
{
    switch (m_content.icon) {
    case 1:
        return style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2:
        return style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3:
        return style()->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

void SkinButtonTooltip::showUnder(const QRect& ownerGlobal)
{
    // The default place is centred on the owner, two pixels below its bottom edge.
    QPoint pos(ownerGlobal.center().x() - width() / 2, ownerGlobal.bottom() + 2);
    m_stemBelow = false;
    if (const QScreen* screen = QGuiApplication::screenAt(ownerGlobal.center())) {
        const QRect avail = screen->availableGeometry();
        // The tip is kept inside the screen's available area horizontally. The max keeps the range
        // valid when the tip is wider than the screen, which leaves it at the left edge.
        pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
        // When there is no room below, the tip goes two pixels above the owner and the stem flips
        // to point down.
        if (pos.y() + height() > avail.bottom()) {
            pos.setY(ownerGlobal.top() - height() - 2);
            m_stemBelow = true;
        }
    }
    // The stem x is in the tip's own coordinates. Example: an owner centre of 500 and a tip left
    // of 420 give 80.
    m_stemX = ownerGlobal.center().x() - pos.x();
    // The mask is built for the new stem side and position before the window moves and is shown.
    updateShape();
    move(pos);
    show();
    raise();
}

void SkinButtonTooltip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size changes the outline, so the mask is rebuilt.
    updateShape();
}

void SkinButtonTooltip::updateShape()
{
    // Shaped as well as translucent, so the balloon keeps its outline without a compositor.
    if (m_content.balloon && !size().isEmpty()) {
        // The mask is the alpha of the outline drawn in opaque black, so every pixel outside the
        // body and the stem is cut from the window.
        QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        QPainter p(&shape);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPath(outline());
        p.end();
        setMask(QBitmap::fromImage(shape.createAlphaMask()));
    }
    // A plain tip gets no mask, but it is still repainted.
    update();
}

void SkinButtonTooltip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Antialiasing is used only for the rounded balloon. The plain box is drawn on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, m_content.balloon);
    p.setPen(m_content.foreColor);
    p.setBrush(m_content.backColor);
    p.drawPath(outline());

    // The content area sits inside the one-pixel border plus kPadding on every side.
    QRect inner = bodyRect().adjusted(kPadding + 1, kPadding + 1, -kPadding, -kPadding);
    if (!m_content.title.isEmpty() || m_content.icon != 0) {
        int x = inner.left();
        const QFont tf = titleFont(font());
        const int lineHeight = std::max(kIconSize, QFontMetrics(tf).height());
        if (m_content.icon != 0) {
            // The icon is centred vertically in the title row.
            titleIcon().paint(&p, QRect(x, inner.top() + (lineHeight - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + kPadding;
        }
        p.setFont(tf);
        p.drawText(QRect(x, inner.top(), inner.right() - x + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
            m_content.title);
        // The body text starts below the title row and the same half-padding gap that the
        // constructor added to the height.
        inner.setTop(inner.top() + lineHeight + kPadding / 2);
    }
    p.setFont(font());
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_content.text);
}
