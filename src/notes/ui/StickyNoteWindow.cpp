#include "notes/ui/StickyNoteWindow.h"

#include "shell/settings/BooleanText.h"
#include "shell/settings/SettingsStore.h"
#include "shell/ui/FramelessFrame.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/Twips.h"
#include "toolkit/cColor.h"
#include "toolkit/clsGradient.h"
#include "toolkit/ui/cCommonDialog.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int EdgeZone = 5; // pixels
constexpr int Padding = 4;

int pixels(int twips)
{
    return int(std::lround(Twips::toPixels(twips)));
}

int twips(int pixels)
{
    return int(std::lround(Twips::fromPixels(pixels)));
}

// A switch that does not read as a boolean is off.
bool isTrue(const QString& text)
{
    return BooleanText::parse(text).value_or(false);
}

/** Whether new notes stay above other windows; anything but a number other than 0 says they do. */
bool onTopPreference(const SettingsStore& store)
{
    bool ok = false;
    return store.read(Setting::OnTop).trimmed().toInt(&ok) != 0 || !ok;
}

/** The gradient from a colour to a lighter shade of it, in one of the four directions. */
QImage gradientImage(QSize size, qint32 color, int angle, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_RGB32);
    cColor model;
    model.SetColor(double(quint32(color) & 0xFFFFFF));
    const quint32 light = model.lighten(0.35f);
    clsGradient gradient;
    gradient.setColor1(quint32(color) & 0xFFFFFF);
    gradient.setColor2(light);
    gradient.setAngle(float(angle));
    image.fill(colorFromNumber(color));
    gradient.paint(image);
    image.setDevicePixelRatio(dpr);
    return image;
}

/** The smallest image that, stretched over the area of `image`, paints the same pixels: its first column when
 *  every row is of one colour, its first row when every column is, else the image itself. A gradient in one of
 *  the four directions then costs a line instead of a copy of the whole note beside the window's own buffer. */
QImage stretchable(const QImage& image)
{
    const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(0));
    const int width = image.width();
    bool rowsPlain = true;
    bool columnsPlain = true;
    for (int y = 0; y < image.height() && (rowsPlain || columnsPlain); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            rowsPlain = rowsPlain && line[x] == line[0];
            columnsPlain = columnsPlain && line[x] == first[x];
        }
    }
    if (rowsPlain)
        return image.copy(0, 0, 1, image.height());
    if (columnsPlain)
        return image.copy(0, 0, image.width(), 1);
    return image;
}

} // namespace

StickyNoteWindow::StickyNoteWindow(const SettingsStore& store, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(u"StickyNote"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_onTop = onTopPreference(store);
    readLook(store);

    m_discardButton = new QToolButton(this);
    m_discardButton->setObjectName(u"cmdDiscard"_s);
    m_discardButton->setText(u"\u00D7"_s);
    m_discardButton->setToolTip(DiscardText);
    m_discardButton->setAutoRaise(true);
    m_discardButton->setCursor(Qt::ArrowCursor);
    connect(m_discardButton, &QToolButton::clicked, this, &StickyNoteWindow::discard);

    m_body = new QPlainTextEdit(this);
    m_body->setObjectName(u"txtBody"_s);
    m_body->setReadOnly(true);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_body->viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);
    m_body->setContextMenuPolicy(Qt::NoContextMenu);
    m_body->viewport()->installEventFilter(this);
    m_body->installEventFilter(this);
    connect(m_body, &QPlainTextEdit::textChanged, this, &StickyNoteWindow::bodyChanged);
    // Typing is stored once it pauses, so a crash loses at most the last moment of it.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { emit noteChanged(note()); });

    m_newNote = new QAction(NewNoteText, this);
    m_newNote->setObjectName(u"mnuNewNote"_s);
    m_newNote->setShortcut(QKeySequence::New);
    m_newNote->setShortcutContext(Qt::WindowShortcut);
    connect(m_newNote, &QAction::triggered, this, &StickyNoteWindow::newNoteWanted);
    addAction(m_newNote);

    m_grip = new QSizeGrip(this);
    m_grip->setObjectName(u"grip"_s);
    // Moved by its header, resized by its edges.
    m_frame = std::make_unique<FramelessFrame>(*this,
        FramelessFrame::Rules {
            [this](QPoint at) { return edgesAt(at); }, [this](QPoint at) { return at.y() < headerHeight(); } });
    applyStacking();
    applyColors();
}

StickyNoteWindow::~StickyNoteWindow() = default;

void StickyNoteWindow::readLook(const SettingsStore& store)
{
    bool ok = false;
    const double transparency = store.read(Setting::Transparency).toDouble(&ok);
    setWindowOpacity(ok ? std::clamp(transparency, 0.0, 255.0) / 255.0 : 1.0);
    m_gradient = isTrue(store.read(Setting::Gradient));
    m_gradientAngle = store.read(Setting::GradientAngle).toInt();
    m_headerGradient = isTrue(store.read(Setting::HeaderGradient));
    m_headerGradientAngle = store.read(Setting::HeaderGradientAngle).toInt();
}

void StickyNoteWindow::applyLook(const SettingsStore& store)
{
    readLook(store);
    invalidateBackground();
    update();
}

void StickyNoteWindow::followOnTopPreference(const SettingsStore& store)
{
    if (m_onBottom)
        return;
    m_onTop = onTopPreference(store);
    applyStacking();
}

// ---- set-up

void StickyNoteWindow::setUp(const Note& note, const NoteText& text, bool shown)
{
    m_settingUp = true;
    m_note = note;
    setPosition(note.geometry);
    m_backColor = note.backColor;
    applyColors();
    if (note.onBottom)
        setOnBottom(*note.onBottom);
    m_headerFont = note.header.toQFont();
    relayout();
    m_headerColor = note.header.color;
    m_bodyFont = note.body.toQFont();
    m_body->setFont(m_bodyFont);
    m_bodyColor = note.body.color;
    applyColors();
    m_headerText = text.header;
    // Window lists and tests find a note by its header.
    setWindowTitle(text.header);
    setBodyText(text.body);
    if (note.isOwnNote())
        setOwn(true);
    if (shown)
        showAsNew();
    m_settingUp = false;
    m_changed = false;
    if (note.onTop)
        setOnTop(*note.onTop);
    update();
}

Note StickyNoteWindow::note() const
{
    Note note = m_note;
    note.geometry = QRect(fLeft(), fTop(), fWidth(), fHeight());
    note.backColor = m_backColor;
    note.onTop = m_onTop;
    note.onBottom = m_onBottom;
    note.header.setFrom(m_headerFont, m_headerColor);
    note.body.setFrom(m_bodyFont, m_bodyColor);
    if (m_own)
        note.setField(u"DESCRIPTION"_s, BodyText());
    return note;
}

void StickyNoteWindow::setPosition(const QRect& twipsRect)
{
    m_setUpPlace = twipsRect;
    setGeometry(pixels(twipsRect.x()), pixels(twipsRect.y()), std::max(pixels(twipsRect.width()), 60),
        std::max(pixels(twipsRect.height()), 40));
}

void StickyNoteWindow::setOnBottom(bool onBottom)
{
    m_onBottom = onBottom;
    if (onBottom)
        m_onTop = false;
    applyStacking();
}

void StickyNoteWindow::setBodyText(const QString& text)
{
    QString plain = text;
    plain.replace(u"\r\n"_s, u"\n"_s);
    m_body->setPlainText(plain);
}

void StickyNoteWindow::setOwn(bool own)
{
    m_own = own;
    m_body->setReadOnly(!own);
    m_body->setTextInteractionFlags(
        own ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString StickyNoteWindow::BodyText() const
{
    return m_body->toPlainText();
}

void StickyNoteWindow::showAsNew()
{
    show();
    // A note the user just started is written at once: the caret waits in its body.
    if (m_own) {
        m_body->moveCursor(QTextCursor::End);
        m_body->setFocus();
        // After the window manager saw the notes that come on screen with it.
        QTimer::singleShot(0, this, &StickyNoteWindow::takeKeyboard);
    }
}

void StickyNoteWindow::takeKeyboard()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
    m_body->setFocus();
}

void StickyNoteWindow::setOnTop(bool onTop)
{
    m_onTop = onTop;
    if (onTop)
        m_onBottom = false;
    applyStacking();
}

void StickyNoteWindow::SetVisible(bool visible)
{
    // Showing every note (the view command, an import) must not bring back one the user discarded.
    setVisible(visible && !m_discarded);
}

// ---- geometry read back in twips

// A place the window still has is given back in the twips it was set up with, so that a note nobody moved
// keeps its stored geometry to the twip instead of drifting to whole pixels.
int StickyNoteWindow::fTop() const
{
    return pixels(m_setUpPlace.y()) == y() ? m_setUpPlace.y() : twips(y());
}

int StickyNoteWindow::fLeft() const
{
    return pixels(m_setUpPlace.x()) == x() ? m_setUpPlace.x() : twips(x());
}

int StickyNoteWindow::fWidth() const
{
    return pixels(m_setUpPlace.width()) == width() ? m_setUpPlace.width() : twips(width());
}

int StickyNoteWindow::fHeight() const
{
    return pixels(m_setUpPlace.height()) == height() ? m_setUpPlace.height() : twips(height());
}

// ---- look

void StickyNoteWindow::applyStacking()
{
    const bool visible = isVisible();
    const Qt::WindowFlags flags = windowFlags();
    Qt::WindowFlags wanted = flags & ~(Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint);
    if (m_onTop)
        wanted |= Qt::WindowStaysOnTopHint;
    else if (m_onBottom)
        wanted |= Qt::WindowStaysOnBottomHint;
    if (wanted == flags)
        return;
    // New flags re-create the native window, which hides it and may forget where it was.
    const QRect place = geometry();
    setWindowFlags(wanted);
    setGeometry(place);
    if (visible)
        show();
}

void StickyNoteWindow::applyColors()
{
    QPalette palette = m_body->palette();
    palette.setColor(QPalette::Text, colorFromNumber(m_bodyColor));
    palette.setColor(QPalette::Base, Qt::transparent);
    m_body->setPalette(palette);
    invalidateBackground();
    update();
}

int StickyNoteWindow::headerHeight() const
{
    return QFontMetrics(m_headerFont).height() + 2 * Padding;
}

void StickyNoteWindow::relayout()
{
    const int h = headerHeight();
    m_discardButton->setGeometry(width() - h, 0, h, h);
    m_body->setGeometry(Padding, h, width() - 2 * Padding, height() - h - Padding);
    m_grip->setGeometry(width() - 14, height() - 14, 14, 14);
    m_grip->raise();
    invalidateBackground();
    update();
}

void StickyNoteWindow::invalidateBackground()
{
    // Drawn again at the next paint: setting a note up changes its size, colours and fonts several times
    // before it shows, and a hidden note needs none.
    m_headerBackground = QImage();
    m_bodyBackground = QImage();
}

void StickyNoteWindow::renderBackground()
{
    // Drawn once per size or colour change; a paint stretches it over the note.
    if (width() < 2 || height() < 2)
        return;
    const qreal dpr = devicePixelRatioF();
    const int h = headerHeight();
    const QSize body(width(), std::max(height() - h, 1));
    QImage bodyImage;
    if (m_gradient && body.height() > 1) {
        bodyImage = gradientImage(body, m_backColor, m_gradientAngle, dpr);
    } else {
        bodyImage = QImage(body * dpr, QImage::Format_RGB32);
        bodyImage.fill(colorFromNumber(m_backColor));
        bodyImage.setDevicePixelRatio(dpr);
    }
    m_bodyBackground = stretchable(bodyImage);
    cColor model;
    model.SetColor(double(quint32(m_backColor) & 0xFFFFFF));
    const qint32 headerBase = qint32(model.darken(0.85f));
    QImage headerImage;
    if (m_headerGradient && h > 1) {
        headerImage = gradientImage(QSize(width(), h), headerBase, m_headerGradientAngle, dpr);
    } else {
        headerImage = QImage(QSize(width(), std::max(h, 1)) * dpr, QImage::Format_RGB32);
        headerImage.fill(colorFromNumber(headerBase));
        headerImage.setDevicePixelRatio(dpr);
    }
    m_headerBackground = stretchable(headerImage);
}

qsizetype StickyNoteWindow::backgroundBytes() const
{
    return m_headerBackground.sizeInBytes() + m_bodyBackground.sizeInBytes();
}

void StickyNoteWindow::paintEvent(QPaintEvent* /*event*/)
{
    if (m_bodyBackground.isNull())
        renderBackground();
    QPainter p(this);
    const int h = headerHeight();
    if (!m_bodyBackground.isNull()) {
        p.drawImage(QRect(0, h, width(), std::max(height() - h, 1)), m_bodyBackground);
        p.drawImage(QRect(0, 0, width(), std::max(h, 1)), m_headerBackground);
    } else {
        p.fillRect(rect(), colorFromNumber(m_backColor));
    }
    p.setFont(m_headerFont);
    p.setPen(colorFromNumber(m_headerColor));
    p.drawText(QRect(Padding + 2, 0, width() - h - 2 * Padding, h), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(m_headerFont).elidedText(m_headerText, Qt::ElideRight, width() - h - 2 * Padding));
    cColor model;
    model.SetColor(double(quint32(m_backColor) & 0xFFFFFF));
    p.setPen(colorFromNumber(model.darken(0.6f)));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- user changes

void StickyNoteWindow::userChanged()
{
    if (m_settingUp)
        return;
    m_changed = true;
    emit noteChanged(note());
}

void StickyNoteWindow::bodyChanged()
{
    if (!m_own || m_settingUp)
        return;
    // Reported once typing pauses, not at every key.
    m_changed = true;
    m_saveTimer.start();
}

void StickyNoteWindow::resizeEvent(QResizeEvent* /*event*/)
{
    relayout();
    if (isVisible())
        userChanged();
}

void StickyNoteWindow::moveEvent(QMoveEvent* /*event*/)
{
    if (isVisible())
        userChanged();
}

Qt::Edges StickyNoteWindow::edgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (pos.x() < EdgeZone)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - EdgeZone)
        edges |= Qt::RightEdge;
    if (pos.y() < EdgeZone)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - EdgeZone)
        edges |= Qt::BottomEdge;
    return edges;
}

void StickyNoteWindow::mousePressEvent(QMouseEvent* event)
{
    m_frame->press(*event);
}

void StickyNoteWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_frame->follow(*event);
}

void StickyNoteWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_frame->release(*event);
}

bool StickyNoteWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The body's own menu would hide the note's: a right click there opens the note's menu.
    if (event->type() == QEvent::ContextMenu && (watched == m_body || watched == m_body->viewport())) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QContextMenuEvent mapped(
            menuEvent->reason(), mapFromGlobal(menuEvent->globalPos()), menuEvent->globalPos());
        contextMenuEvent(&mapped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::unique_ptr<QMenu> StickyNoteWindow::createNoteMenu()
{
    // One menu for the whole note: an own note's body offers undo, cut, paste... as any text field does,
    // then the note's commands.
    std::unique_ptr<QMenu> menu(m_own ? m_body->createStandardContextMenu() : new QMenu(this));
    menu->setObjectName(u"mnuNote"_s);
    if (m_own)
        menu->addSeparator();
    menu->addAction(m_newNote);
    menu->addSeparator();
    menu->addAction(u"Note Color..."_s, this, &StickyNoteWindow::chooseColor);
    menu->addAction(u"Header Font..."_s, this, &StickyNoteWindow::chooseHeaderFont);
    menu->addAction(u"Body Font..."_s, this, &StickyNoteWindow::chooseBodyFont);
    menu->addSeparator();
    QAction* top = menu->addAction(u"Always on Top"_s, this, &StickyNoteWindow::setAlwaysOnTop);
    top->setCheckable(true);
    top->setChecked(m_onTop);
    QAction* bottom = menu->addAction(u"Always on Bottom"_s, this, &StickyNoteWindow::setAlwaysOnBottom);
    bottom->setCheckable(true);
    bottom->setChecked(m_onBottom);
    menu->addSeparator();
    menu->addAction(u"Copy Text"_s, this, &StickyNoteWindow::copyText);
    menu->addAction(DiscardText, this, &StickyNoteWindow::discard);
    return menu;
}

void StickyNoteWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu = createNoteMenu();
    menu->exec(event->globalPos());
}

void StickyNoteWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close keeps the note; only "Discard Note" removes it.
    event->ignore();
    hide();
}

// ---- commands

void StickyNoteWindow::chooseColor()
{
    cCommonDialog dialog;
    qint32 color = m_backColor;
    if (!dialog.DlgChooseColor(color, false, false, false, this, 1))
        return;
    m_backColor = color;
    applyColors();
    userChanged();
}

void StickyNoteWindow::chooseHeaderFont()
{
    cCommonDialog dialog;
    QFont font = m_headerFont;
    qint32 color = m_headerColor;
    qint32 flags = 0;
    if (!dialog.DlgChooseFont(font, nullptr, this, color, 0, 0, flags))
        return;
    m_headerFont = font;
    m_headerColor = color;
    relayout();
    userChanged();
}

void StickyNoteWindow::chooseBodyFont()
{
    cCommonDialog dialog;
    QFont font = m_bodyFont;
    qint32 color = m_bodyColor;
    qint32 flags = 0;
    if (!dialog.DlgChooseFont(font, nullptr, this, color, 0, 0, flags))
        return;
    m_bodyFont = font;
    m_body->setFont(font);
    m_bodyColor = color;
    applyColors();
    userChanged();
}

void StickyNoteWindow::setAlwaysOnTop(bool on)
{
    m_onTop = on;
    if (on)
        m_onBottom = false;
    applyStacking();
    userChanged();
}

void StickyNoteWindow::setAlwaysOnBottom(bool on)
{
    m_onBottom = on;
    if (on)
        m_onTop = false;
    applyStacking();
    userChanged();
}

void StickyNoteWindow::copyText()
{
    const QString selected = m_body->textCursor().selectedText();
    QString text = selected.isEmpty() ? m_headerText + u'\n' + m_body->toPlainText() : selected;
    text.replace(QChar::ParagraphSeparator, u'\n');
    QGuiApplication::clipboard()->setText(text);
}

void StickyNoteWindow::discard()
{
    m_discarded = true;
    m_saveTimer.stop();
    hide();
}
