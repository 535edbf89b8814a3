/*
 * Owner-drawn push button that keeps its stored settings in m_p and paints from face(), a
 * plain-data snapshot of those settings plus live state. Setters write m_p and then call changed()
 * (state rules and a queued repaint). When the caption flags or the shape mask can change, they
 * call relayout() first. Mouse, keyboard, focus and enable events move m_state among normal, hot,
 * pressed and disabled, and a toggle (ButtonType 1) keeps the pressed look while Value is set. A
 * Click handler may delete the button, so the code checks a QPointer after each emit.
 */
#include "toolkit/ui/SkinButton.h"

#include "toolkit/ui/SkinButtonAbout.h"
#include "toolkit/ui/SkinButtonLayout.h"
#include "toolkit/ui/SkinButtonPainter.h"
#include "toolkit/ui/SkinButtonShade.h"
#include "toolkit/ui/SkinButtonTooltip.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shell-style results of opening a link: above 32 means it was opened.
constexpr int kOpenedLink = 33;
constexpr int kLinkFailed = 0;

} // namespace

// Name becomes both object name and default caption; the stored-values constructor leaves the
// object name alone.
SkinButton::SkinButton(QWidget* parent, const QString& name)
    : QWidget(parent)
    , m_p(SkinButtonProperties::forNewControl(name))
{
    setObjectName(name);
    init();
}

SkinButton::SkinButton(const SkinButtonProperties& stored, QWidget* parent)
    : QWidget(parent)
    , m_p(stored)
{
    init();
}

// Hides and deletes any tooltip window still on screen.
SkinButton::~SkinButton()
{
    destroyTooltip();
}

// Shared by both constructors: a stored font is applied only when one was stored, otherwise the
// font is inherited. The state starts from the stored Enabled flag, and the pointer, access key
// and layout all follow from m_p.
void SkinButton::init()
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (m_p.Font)
        setFont(*m_p.Font);
    setEnabled(m_p.Enabled);
    m_state = m_p.Enabled ? StateNormal : StateDisabled;
    applyMousePointer();
    updateShortcut();
    relayout();
}

SkinButtonProperties SkinButton::properties() const
{
    SkinButtonProperties p = m_p;
    // WA_ForceDisabled reflects only this control's own setEnabled(false), so a button greyed only
    // because its parent is disabled still stores Enabled true.
    p.Enabled = !testAttribute(Qt::WA_ForceDisabled);
    // A font is stored only when one was set on this widget itself; an inherited font stores as
    // none.
    p.Font = testAttribute(Qt::WA_SetFont) ? std::optional<QFont>(font()) : std::nullopt;
    return p;
}

void SkinButton::setStyle(int style)
{
    m_p.Style = style;
    relayout();
}

void SkinButton::setCaption(const QString& caption)
{
    m_p.Caption = caption;
    updateShortcut();
    relayout();
}

void SkinButton::setIcon(const QImage& icon)
{
    m_p.Icon = icon;
    changed();
}

void SkinButton::setIconAlign(int align)
{
    m_p.IconAlign = align;
    changed();
}

void SkinButton::setIconSize(qint16 size)
{
    m_p.IconSize = size;
    changed();
}

void SkinButton::setCaptionAlign(int align)
{
    m_p.CaptionAlign = align;
    relayout();
}

void SkinButton::setNonThemeStyle(int style)
{
    m_p.NonThemeStyle = style;
    relayout();
}

void SkinButton::setShowFocus(bool on)
{
    m_p.ShowFocus = on;
    changed();
}

void SkinButton::setUseCustomColors(bool on)
{
    m_p.UseCustomColors = on;
    changed();
}

void SkinButton::setBackColor(quint32 color)
{
    m_p.BackColor = color;
    changed();
}

void SkinButton::setHighlightColor(quint32 color)
{
    m_p.HighlightColor = color;
    changed();
}

void SkinButton::setFontColor(quint32 color)
{
    m_p.FontColor = color;
    changed();
}

void SkinButton::setFontHighlightColor(quint32 color)
{
    m_p.FontHighlightColor = color;
    changed();
}

void SkinButton::setToolTipText(const QString& text)
{
    m_p.ToolTipText = text;
    changed();
    // A tooltip already on screen is rebuilt with the new text; false leaves the widget's own
    // QWidget tooltip alone.
    if (m_tooltip)
        createTooltip(false);
}

void SkinButton::setToolTipTitle(const QString& title)
{
    m_p.ToolTipTitle = title;
    changed();
}

void SkinButton::setToolTipIcon(qint16 icon)
{
    m_p.ToolTipIcon = icon;
    changed();
}

void SkinButton::setToolTipType(qint16 type)
{
    m_p.ToolTipType = type;
    changed();
}

void SkinButton::setToolTipBackColor(quint32 color)
{
    m_p.ToolTipBackColor = color;
    changed();
}

void SkinButton::setToolTipForeColor(quint32 color)
{
    m_p.ToolTipForeColor = color;
    changed();
}

void SkinButton::setButtonType(int type)
{
    m_p.ButtonType = type;
    changed();
}

void SkinButton::setMousePointer(qint16 pointer)
{
    m_p.MousePointer = pointer;
    applyMousePointer();
    changed();
}

void SkinButton::setValue(bool value)
{
    m_p.Value = value;
    // A toggle released from its down state by code must not keep the pressed look.
    if (!value && m_state == StatePressed && !m_pressed)
        m_state = m_hot ? StateHot : StateNormal;
    changed();
}

void SkinButton::setMaskColor(quint32 color)
{
    m_p.MaskColor = color;
    changed();
}

void SkinButton::setUseMaskColor(bool on)
{
    m_p.UseMaskColor = on;
    changed();
}

void SkinButton::setRoundedBordersByTheme(bool on)
{
    m_p.RoundedBordersByTheme = on;
    relayout();
}

void SkinButton::setRightToLeft(bool on)
{
    m_p.RightToLeft = on;
    relayout();
}

void SkinButton::setThemeServiceAvailable(bool available)
{
    m_themeAvailable = available;
    relayout();
}

// Rules laid over whatever state the events set: a toggle that is down always looks pressed, and
// disabled overrides everything. Example: ButtonType 1, Value true and a hovering mouse set
// StateHot, which this turns into StatePressed.
void SkinButton::applyState()
{
    if (m_p.ButtonType == 1 && m_p.Value)
        m_state = StatePressed;
    if (!isEnabled())
        m_state = StateDisabled;
}

// Every property change ends here; update() only queues a paint, so several setters in a row paint
// once.
void SkinButton::changed()
{
    applyState();
    update();
}

// Unlike changed(), repaint() paints at once; a hidden control is not painted.
void SkinButton::Refresh()
{
    applyState();
    if (isVisible())
        repaint();
}

void SkinButton::relayout()
{
    // An unknown CaptionAlign keeps the previous flags apart from right-to-left (see
    // SkinButtonLayout::captionFlags).
    m_captionFlags = SkinButtonLayout::captionFlags(m_p.CaptionAlign, m_captionFlags, m_p.RightToLeft);
    const SkinButtonFace f = face();
    // Only the themed style, with a theme present and RoundedBordersByTheme on, clips the widget
    // to the theme's shape; every other case removes any mask left by an earlier layout.
    if (m_p.Style == 6 && f.theme && m_p.RoundedBordersByTheme) {
        const QRegion shape = SkinButtonPainter::themeRegion(f);
        // A shape equal to the whole rectangle would clip nothing, so no mask is set then.
        if (shape == QRegion(rect()))
            clearMask();
        else
            setMask(shape);
    } else {
        clearMask();
    }
    changed();
}

SkinButtonFace SkinButton::face() const
{
    SkinButtonFace f;
    f.size = size();
    f.style = m_p.Style;
    f.state = m_state;
    f.focused = m_focus;
    f.showFocus = m_p.ShowFocus;
    f.useCustomColors = m_p.UseCustomColors;
    f.backColor = m_p.BackColor;
    f.highlightColor = m_p.HighlightColor;
    f.fontColor = m_p.FontColor;
    f.fontHighlightColor = m_p.FontHighlightColor;
    f.caption = m_p.Caption;
    f.font = font();
    f.captionFlags = m_captionFlags;
    f.icon = m_p.Icon;
    f.iconAlign = m_p.IconAlign;
    f.iconSize = m_p.IconSize;
    f.useMaskColor = m_p.UseMaskColor;
    f.maskColor = m_p.MaskColor;
    // A null theme tells the painter that no theme service is there.
    f.theme = m_themeAvailable ? style() : nullptr;
    f.themeWidget = this;
    f.nonThemeStyle = m_p.NonThemeStyle;
    return f;
}

QSize SkinButton::sizeHint() const
{
    // Width is text plus icon room (icon size + 2, only with an icon) plus twice the style margin
    // plus 8. Height is the taller of text and IconSize, plus the margins. Example: caption 40x14,
    // 16-pixel icon, style 0 (margin 4): 40+18+8+8 = 74 wide, 16+8 = 24 high.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, m_p.Caption);
    const int iconRoom = m_p.Icon.isNull() ? 0 : m_p.IconSize + 2;
    const int inset = 2 * SkinButtonLayout::captionMargin(m_p.Style);
    return QSize(
        text.width() + iconRoom + inset + 8, std::max(text.height(), static_cast<int>(m_p.IconSize)) + inset);
}

void SkinButton::About()
{
    SkinButtonAbout box(Version(), this);
    box.exec();
}

QString SkinButton::Version()
{
    return u"3.6.2"_s;
}

bool SkinButton::PaintIconGrayscale(
    QPainter& Dest_hDC, const QImage& hIcon, int Dest_X, int Dest_Y, int Dest_Height, int Dest_Width)
{
    return SkinButtonPainter::paintIconGrayscale(Dest_hDC, hIcon, Dest_X, Dest_Y, Dest_Height, Dest_Width);
}

int SkinButton::OpenLink(const QString& sLink)
{
    // Blanks around the link are dropped, and an empty or invalid link fails without calling the
    // desktop; QUrl::fromUserInput adds a scheme to a bare host or local path.
    const QString link = sLink.trimmed();
    if (link.isEmpty())
        return kLinkFailed;
    const QUrl url = QUrl::fromUserInput(link);
    if (!url.isValid())
        return kLinkFailed;
    return QDesktopServices::openUrl(url) ? kOpenedLink : kLinkFailed;
}

bool SkinButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: {
        auto* se = static_cast<QShortcutEvent*>(event);
        // Only the shortcut grabbed from this caption's mnemonic counts; id 0 means none was
        // grabbed.
        if (se->shortcutId() == m_shortcutId && m_shortcutId != 0) {
            accessKey();
            return true;
        }
        break;
    }
    case QEvent::ToolTip:
        // The control shows its own tooltip window; the platform's tip would show a second one.
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void SkinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SkinButtonPainter::paint(p, face());
}

void SkinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The theme mask depends on the size, so each resize lays out again.
    relayout();
}

void SkinButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Lays out again on show, so the mask and state follow the current properties and theme.
    relayout();
}

void SkinButton::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    destroyTooltip();
    // Gives back the tooltip text taken over on hover, so the widget holds its own tooltip again
    // while hidden.
    if (m_tookContainerTip) {
        setToolTip(m_p.ToolTipText);
        m_tookContainerTip = false;
    }
}

void SkinButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Records only the control's own flag, as properties() does. A press in progress is
        // dropped and the state restarts from normal or disabled.
        m_p.Enabled = !testAttribute(Qt::WA_ForceDisabled);
        m_pressed = false;
        m_state = isEnabled() ? StateNormal : StateDisabled;
        // A disabled button keeps no tooltip window.
        if (!isEnabled())
            destroyTooltip();
        changed();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        // These can change the theme's shape or the face, so layout runs again.
        relayout();
        break;
    default:
        break;
    }
}

void SkinButton::mouseEntered()
{
    // The guard lets enterEvent and mouseMoveEvent both call this while MouseEnter is raised once
    // per visit; a disabled control never turns hot.
    if (m_hot || !isEnabled())
        return;
    m_hot = true;
    m_state = StateHot;
    changed();
    emit MouseEnter();
    // true: a tooltip set through QWidget::setToolTip is taken over for the control's own window.
    createTooltip(true);
}

void SkinButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void SkinButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!m_hot)
        return;
    m_hot = false;
    m_state = StateNormal;
    destroyTooltip();
    changed();
    emit MouseLeave();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event)
{
    // Catches a pointer already inside that mouseEntered turned down, for example while the
    // control was disabled, as soon as a move arrives.
    if (!m_hot && rect().contains(event->position().toPoint()))
        mouseEntered();
    QWidget::mouseMoveEvent(event);
}

void SkinButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button presses the face; other buttons are accepted without a change.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_state = StatePressed;
        changed();
    }
    event->accept();
}

void SkinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent; it counts
    // as a press only when the previous release was also left.
    if (event->button() == Qt::LeftButton && m_lastButton == Qt::LeftButton)
        mousePressEvent(event);
    event->accept();
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool left = event->button() == Qt::LeftButton;
    // A release away from the control is no click, whatever the hot flag says during the mouse grab.
    const bool inside = rect().contains(event->position().toPoint());
    if (left) {
        m_pressed = false;
        // A plain button, or a toggle already down, goes hot and reports Click on a release over
        // the control. A toggle that is up keeps the pressed look here and raises no Click;
        // clickAction below flips it.
        if (m_p.ButtonType != 1 || m_p.Value) {
            m_state = StateHot;
            if (m_hot && inside) {
                // A Click handler may delete this button; the guard stops any further access to it
                // then.
                const QPointer<SkinButton> self(this);
                emit Click();
                if (!self)
                    return;
            }
        } else {
            m_state = StatePressed;
        }
    }
    changed();
    m_lastButton = event->button();
    // Only a left release inside the control goes on to clickAction and its toggle flip.
    if (left && inside)
        clickAction();
}

void SkinButton::clickAction()
{
    if (m_lastButton != Qt::LeftButton)
        return;
    // After the flip, changed() applies the state rules, so a toggle now down shows pressed rather
    // than hot.
    if (m_p.ButtonType == 1)
        m_p.Value = !m_p.Value;
    m_state = StateHot;
    changed();
}

void SkinButton::accessKey()
{
    if (!isEnabled())
        return;
    // The access key is the keyboard's way to press the button, so it reports the click too.
    keyboardClick();
}

void SkinButton::keyboardClick()
{
    // Poses as a left release so clickAction accepts it; the flip comes before Click, so handlers
    // already see the new Value.
    m_lastButton = Qt::LeftButton;
    clickAction();
    const QPointer<SkinButton> self(this);
    emit Click();
    if (!self)
        return;
    // A keyboard click leaves no hot look, though applyState still shows a toggle that is down as
    // pressed.
    m_state = StateNormal;
    changed();
}

void SkinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding Space presses once; keyReleaseEvent completes the
        // click.
        if (!event->isAutoRepeat()) {
            m_pressed = true;
            m_state = StatePressed;
            changed();
        }
        break;
    // Arrow keys move the focus to the next or previous control in the focus chain.
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SkinButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Only a release that ends a Space press made on this control clicks; one whose press was
    // dropped (m_pressed false, as after a disable) is swallowed.
    if (event->isAutoRepeat() || !m_pressed)
        return;
    m_pressed = false;
    // Space is a left click from the keyboard: a toggle flips even when the mouse never clicked.
    keyboardClick();
}

void SkinButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_focus = true;
    // Only Tab and Backtab focus emit MouseLeave; focus given by mouse or code does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit MouseLeave();
    changed();
}

void SkinButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_focus = false;
    changed();
}

void SkinButton::createTooltip(bool takeContainerTip)
{
    // At most one tooltip window exists at a time.
    destroyTooltip();
    // Text set through QWidget::setToolTip replaces ToolTipText and is then cleared on the widget.
    // hideEvent puts it back.
    if (takeContainerTip && !toolTip().isEmpty()) {
        m_p.ToolTipText = toolTip();
        setToolTip({});
        m_tookContainerTip = true;
    }
    // No window without text or while the control is hidden.
    if (m_p.ToolTipText.isEmpty() || !isVisible())
        return;
    SkinButtonTooltip::Content content;
    content.text = m_p.ToolTipText;
    content.title = m_p.ToolTipTitle;
    content.icon = m_p.ToolTipIcon;
    content.balloon = m_p.ToolTipType == 1;
    content.backColor = SkinButtonShade::toQColor(m_p.ToolTipBackColor);
    content.foreColor = SkinButtonShade::toQColor(m_p.ToolTipForeColor);
    m_tooltip = new SkinButtonTooltip(this, content);
    // The control's rectangle in screen coordinates is passed for placement under it.
    m_tooltip->showUnder(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void SkinButton::destroyTooltip()
{
    // The QPointer is null when the window was already deleted elsewhere, so it is never deleted
    // twice.
    if (m_tooltip) {
        m_tooltip->hide();
        delete m_tooltip.data();
    }
    m_tooltip = nullptr;
}

void SkinButton::updateShortcut()
{
    // The old access key is released before the new one is grabbed, so a caption change leaves no
    // stale shortcut. A caption without a mnemonic leaves id 0, which event() ignores. Example:
    // "&Save" grabs Alt+S.
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    m_shortcutId = 0;
    const QKeySequence key = QKeySequence::mnemonic(m_p.Caption);
    if (!key.isEmpty())
        m_shortcutId = grabShortcut(key);
}

void SkinButton::applyMousePointer()
{
    // The classic pointer numbers; 0 (default) and unknown numbers leave the pointer to the parent.
    static const Qt::CursorShape shapes[] = { Qt::ArrowCursor, Qt::ArrowCursor, Qt::CrossCursor, Qt::IBeamCursor,
        Qt::SizeAllCursor, Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor,
        Qt::SizeHorCursor, Qt::UpArrowCursor, Qt::WaitCursor, Qt::ForbiddenCursor, Qt::BusyCursor,
        Qt::WhatsThisCursor, Qt::SizeAllCursor };
    // n indexes the 16-entry table directly. Example: 3 gives the I-beam, while 16 or -1 fall
    // outside it.
    const int n = m_p.MousePointer;
    if (n <= 0 || n >= static_cast<int>(std::size(shapes)))
        unsetCursor();
    else
        setCursor(shapes[n]);
}
