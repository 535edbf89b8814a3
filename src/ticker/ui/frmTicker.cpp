/*
 * Runs the ticker window, a frameless panel that is either vertical or a screen-wide horizontal
 * strip and scrolls the day's entries. Its shared state is m_state, which ScrollEngine,
 * StripDrawing and the StripViewport read or change, and m_settings, which holds the panel's
 * rectangle in twips, its colours and its font. Load must run once before most work: it sets the
 * twips-per-pixel scale, reads the settings and builds the first layout, and m_loaded makes
 * redraws and organizer requests wait for it. Three timers drive the window: tmrScroll moves the
 * strip, tmrUpdate runs the refresh checks and tmrTaskBar follows a hiding taskbar.
 */
#include "ticker/ui/frmTicker.h"

#include "shell/common/DataFolder.h"
#include "shell/link/OrganizerLink.h"
#include "shell/platform/ProgramFolder.h"
#include "shell/platform/WindowDrag.h"
#include "shell/settings/SettingsStore.h"
#include "shell/ui/FramelessFrame.h"
#include "shell/ui/WindowZOrder.h"
#include "ticker/CalendarWatcher.h"
#include "ticker/DayNavigation.h"
#include "ticker/ScrollEngine.h"
#include "ticker/StripDrawing.h"
#include "ticker/TickerLayout.h"
#include "ticker/ui/ChromePanel.h"
#include "ticker/ui/StripViewport.h"
#include "ticker/ui/TickerChrome.h"
#include "ticker/ui/TickerIcons.h"
#include "ticker/ui/TickerOptionsMenu.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/Twips.h"
#include "toolkit/ui/SkinButton.h"
#include "toolkit/ui/cCommonDialog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int StyleScroll = StyleRounded;
constexpr int StyleSmall = StyleSoft;
// The vertical panel's first place: its top-left corner at the screen's centre, 5595 by 5000 twips.
constexpr qint32 FirstWidth = 5595;
constexpr qint32 FirstHeight = 5000;
constexpr int TaskBarInterval = 150; // milliseconds: tmrTaskBar, while the taskbar hides itself

// The index order matches TypeFilter, because Load and cmdEvtType_Click cast a button index to a
// TypeFilter; index 2 is Both.
const std::array<QString, 3> TypeCaptions { u"Appointments"_s, u"To Do's"_s, u"Both"_s };

// The screen assumed when there is none to ask.
const QRect FallbackScreen(0, 0, 1280, 1024);
// A press this close to an edge of the vertical panel grabs the edge (pixels).
constexpr int EdgeZonePixels = 5;
// The date row of the vertical header: the back button at its left, the forward button at its right end, the
// date between them (pixels, but the row's top in twips). The forward button never comes nearer to the left
// than twice the back button's right edge.
constexpr double DateRowTop = 140;
constexpr int DateBackLeft = 6;
constexpr int DateGap = 4; // between a button and the date
constexpr int DateOverhang = 4; // the date reaches this far above and below the buttons

// Rounds half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
qint32 whole(double value)
{
    return qint32(std::lround(value));
}

// Without a primary screen the fixed 1280 by 1024 rectangle stands in, so the layout arithmetic
// still has sizes to work with.
QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : FallbackScreen;
}

} // namespace

// The timers are only configured here: Load starts tmrUpdate and applyScrollTimer starts
// tmrScroll. The frame's minimum size is two edge zones plus a pixel each way; with the 5 pixel
// zones that Load sets, that is 2 * 5 + 1 = 11 by 11 pixels.
frmTicker::frmTicker(SettingsStore& store, const PlatformServices& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_store(store)
    , m_platform(platform)
    , m_refresh(store, platform.clock, platform.taskbar, Twips::perPixel())
    , tmrScroll(this)
    , tmrUpdate(this)
    , tmrTaskBar(this)
{
    // The vertical panel moves by any point and resizes by its edges, by hand, down to its two edge zones.
    m_frame = std::make_unique<FramelessFrame>(*this,
        FramelessFrame::Rules { [this](QPoint at) { return edgesAt(at); }, [](QPoint) { return true; }, true,
            [this] { return QSize(qRound(2 * m_zoneX / m_tppX) + 1, qRound(2 * m_zoneY / m_tppY) + 1); },
            Qt::SizeAllCursor });
    setObjectName(u"frmTicker"_s);
    setWindowTitle(Caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    tmrScroll.setObjectName(u"tmrScroll"_s);
    tmrScroll.setInterval(ScrollEngine::tmrScrollInterval);
    // The precise type keeps the short scroll intervals close to their set length instead of
    // letting Qt coarsen them.
    tmrScroll.setTimerType(Qt::PreciseTimer);
    connect(&tmrScroll, &QTimer::timeout, this, &frmTicker::scrollTick);
    tmrUpdate.setObjectName(u"tmrUpdate"_s);
    tmrUpdate.setInterval(TickerRefresh::tmrUpdateInterval);
    connect(&tmrUpdate, &QTimer::timeout, this, &frmTicker::tmrUpdate_Timer);
    tmrTaskBar.setObjectName(u"tmrTaskBar"_s);
    tmrTaskBar.setInterval(TaskBarInterval);
    connect(&tmrTaskBar, &QTimer::timeout, this, &frmTicker::tmrTaskBar_Timer);
    createControls();
    setupCalendars();
}

frmTicker::~frmTicker() = default;

// Each button's parent fixes its coordinates: cmdMaximize sits on picTopBar, the date row on
// picContainer and the scroll buttons on picButnsContainer, so layoutPass places each one in its
// panel's coordinates, while the other buttons sit on the window.
void frmTicker::createControls()
{
    picTopBar = new ChromePanel(u"picTopBar"_s, this);
    picContainer = new ChromePanel(u"picContainer"_s, this);
    picBottom = new ChromePanel(u"picBottom"_s, this);
    picButnsContainer = new ChromePanel(u"picButnsContainer"_s, this);
    Picture1 = new StripViewport(m_state.picText, this);
    connect(Picture1, &StripViewport::stripPressed, this, &frmTicker::stripPressed);
    // The filter lets a press or drag on a panel move or resize the window itself; see
    // eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*> { picTopBar, picContainer, picBottom, picButnsContainer })
        w->installEventFilter(this);

    using TickerIcons::Glyph;
    cmdMaximize = TickerChrome::makeButton(u"cmdMaximize"_s, picTopBar, StyleSmall);
    cmdMaximize->setIcon(TickerIcons::icon(Glyph::ToVertical));
    cmdClose = TickerChrome::makeButton(u"cmdClose"_s, this, StyleSmall);
    cmdClose->setIcon(TickerIcons::icon(Glyph::Close));
    cmdChangeView = TickerChrome::makeButton(u"cmdChangeView"_s, this, StyleSmall);
    cmdChangeView->setIcon(TickerIcons::icon(Glyph::ToHorizontal));
    cmdOptions = TickerChrome::makeButton(u"cmdOptions"_s, this, StyleSmall);
    cmdOptions->setIcon(TickerIcons::icon(Glyph::Options));
    cmdDateBack = TickerChrome::makeButton(u"cmdDateBack"_s, picContainer, StyleSmall);
    cmdDateBack->setIcon(TickerIcons::icon(Glyph::DayBack));
    cmdDateFwd = TickerChrome::makeButton(u"cmdDateFwd"_s, picContainer, StyleSmall);
    cmdDateFwd->setIcon(TickerIcons::icon(Glyph::DayForward));
    lblDate = new QLabel(picContainer);
    lblDate->setObjectName(u"lblDate"_s);
    lblDate->setAlignment(Qt::AlignCenter);
    cmdBeginning = TickerChrome::makeButton(u"cmdBeginning"_s, picButnsContainer, StyleScroll);
    cmdBeginning->setIcon(TickerIcons::icon(Glyph::Restart));
    cmdForward = TickerChrome::makeButton(u"cmdForward"_s, picButnsContainer, StyleScroll);
    cmdForward->setIcon(TickerIcons::icon(Glyph::TextRight));
    cmdStop = TickerChrome::makeButton(u"cmdStop"_s, picButnsContainer, StyleScroll);
    cmdStop->setIcon(TickerIcons::icon(Glyph::Pause));
    cmdBack = TickerChrome::makeButton(u"cmdBack"_s, picButnsContainer, StyleScroll);
    cmdBack->setIcon(TickerIcons::icon(Glyph::TextLeft));
    for (int i = 0; i < 3; ++i) {
        cmdEvtType[std::size_t(i)] = TickerChrome::makeButton(u"cmdEvtType%1"_s.arg(i), this, StyleTab);
        cmdEvtType[std::size_t(i)]->setCaption(TypeCaptions[std::size_t(i)]);
        // i is captured by value, so each button reports its own index.
        connect(cmdEvtType[std::size_t(i)], &SkinButton::Click, this, [this, i] { cmdEvtType_Click(i); });
    }

    connect(cmdClose, &SkinButton::Click, this, &frmTicker::cmdClose_Click);
    connect(cmdChangeView, &SkinButton::Click, this, &frmTicker::switchMode);
    connect(cmdMaximize, &SkinButton::Click, this, &frmTicker::switchMode);
    connect(cmdOptions, &SkinButton::Click, this, &frmTicker::cmdOptions_Click);
    connect(cmdDateBack, &SkinButton::Click, this, &frmTicker::cmdDateBack_Click);
    connect(cmdDateFwd, &SkinButton::Click, this, &frmTicker::cmdDateFwd_Click);
    // A ScrollEngine is a short-lived view over m_state and m_mode. After a click the timer is
    // checked again, because Stop can pause or resume the strip, and then the viewport repaints.
    auto engineButton = [this](SkinButton* button, void (ScrollEngine::*click)()) {
        connect(button, &SkinButton::Click, this, [this, click] {
            ScrollEngine engine(m_state, m_mode);
            (engine.*click)();
            applyScrollTimer();
            Picture1->refresh();
        });
    };
    engineButton(cmdStop, &ScrollEngine::cmdStop_Click);
    engineButton(cmdForward, &ScrollEngine::cmdForward_Click);
    engineButton(cmdBack, &ScrollEngine::cmdBack_Click);
    engineButton(cmdBeginning, &ScrollEngine::cmdBeginning_Click);

    m_chrome = std::make_unique<TickerChrome>(
        TickerChrome::Parts { picTopBar, picContainer, picBottom, picButnsContainer, cmdEvtType, cmdOptions,
            { cmdBeginning, cmdForward, cmdBack, cmdStop, cmdClose, cmdChangeView, cmdMaximize, cmdDateBack,
                cmdDateFwd } });
    // The callback reads the values at each choice; the calendar list comes from the store, where
    // applyCalendarFiles writes it, not from the watcher.
    m_options = new TickerOptionsMenu(this, [this] {
        return TickerOptionsMenu::Current { m_settings.winColor, colorToNumber(m_state.picText.BackColor),
            m_state.picText.Font, colorToNumber(m_state.picText.ForeColor),
            CalendarSource::splitFileList(m_store.read(Setting::CalendarFiles)) };
    });
    connect(m_options, &TickerOptionsMenu::windowColorChosen, this, &frmTicker::applyWindowColor);
    connect(m_options, &TickerOptionsMenu::backColorChosen, this, &frmTicker::applyBackColor);
    connect(m_options, &TickerOptionsMenu::fontChosen, this, &frmTicker::applyFont);
    connect(m_options, &TickerOptionsMenu::calendarFilesChosen, this, &frmTicker::applyCalendarFiles);
}

void frmTicker::setDialogRunner(cCommonDialog::DialogRunner runner)
{
    m_options->setDialogRunner(std::move(runner));
}

// ---- load and unload

void frmTicker::Load()
{
    // Runs once; a second call before Unload returns here.
    if (m_loaded)
        return;
    // The screen's scale and the mouse's edge zones.
    m_tppX = Twips::perPixel();
    m_tppY = Twips::perPixel();
    // The zones in twips: at 15 twips per pixel, 5 pixels give 75 twips.
    m_zoneX = EdgeZonePixels * m_tppX;
    m_zoneY = EdgeZonePixels * m_tppY;
    // The strip runs from the start, at the first speed.
    m_state.Paused = false;
    m_state.ScrollStep = ScrollEngine::StartStep;
    m_state.LookAhead = ScrollEngine::StartLookAhead;
    // Today's date in the header, and the day whose change the refresh tick watches for.
    const QDate today = m_platform.clock.now().date();
    m_currentDate = DayNavigation::dateKey(today);
    lblDate->setText(DayNavigation::DateCaption(m_currentDate, m_store.read(Setting::DateOrder)));
    m_refresh.start(today);
    // The organizer's schedule and the user's calendar files.
    m_source.LoadSchedule();
    m_calendars->setFiles(CalendarSource::splitFileList(m_store.read(Setting::CalendarFiles)));
    // The panel's rectangle, colours and font from the settings file (made from the registry at first start).
    readSettingsFile();
    // The buttons' tips.
    cmdChangeView->setToolTipText(u"Switch to Horizontal Display"_s);
    cmdMaximize->setToolTipText(u"Switch to Vertical Display"_s);
    cmdClose->setToolTipText(u"Close"_s);
    cmdOptions->setToolTipText(u"Settings"_s);
    cmdBeginning->setToolTipText(ScrollEngine::cmdBeginningToolTip.toString());
    cmdForward->setToolTipText(ScrollEngine::cmdForwardToolTip.toString());
    cmdBack->setToolTipText(ScrollEngine::cmdBackToolTip.toString());
    cmdStop->setToolTipText(ScrollEngine::cmdStopToolTip.toString());
    // The type filter starts on "Both".
    m_loaded = true;
    m_typeFilter = TypeFilter::Both;
    for (int i = 0; i < 3; ++i)
        cmdEvtType[std::size_t(i)]->setValue(TypeFilter(i) == m_typeFilter);
    // The display mode: a "Vert" other than missing or "1" asks for the horizontal strip.
    const QString vert = m_store.read(Setting::TickerVert);
    // For example "0" or "2" asks for the horizontal strip; switchMode builds the items and writes
    // both mode keys back.
    if (!vert.isEmpty() && vert != u"1"_s) {
        switchMode();
    } else {
        m_mode = TickerMode::Vertical;
        // The items are built before the arrangement, because layoutPass redraws the strip from
        // m_entries.
        BuildDayItems();
        applyVerticalArrangement();
    }
    // The chrome's colours and the day's entries.
    ChromeRepaint();
    redrawStrip();
    // Out of the always-on-top band; then the refresh tick starts.
    SetNotTopmost(*this);
    tmrUpdate.start();
}

void frmTicker::readSettingsFile()
{
    const QString path = TickerSettingsFile::path();
    auto result = TickerSettingsFile::read(path);
    // Any status but Ok recreates the file with the panel's top-left corner at the screen's
    // centre: on a 1920 by 1080 screen at 15 twips per pixel, that is 14400 by 8100 twips.
    if (result.status != TickerSettingsFile::ReadStatus::Ok) {
        const QRect screen = primaryScreenGeometry();
        result.settings = TickerSettingsFile::CreateSettingsFile(m_store, path,
            whole(screen.width() / 2.0 * m_tppX), whole(screen.height() / 2.0 * m_tppY), FirstWidth, FirstHeight);
    }
    m_settings = result.settings;
    // A rectangle that no screen shows any more (a monitor was unplugged) comes back onto the primary one.
    const QRect screen = primaryScreenGeometry();
    const QRectF screenTwips(
        screen.x() * m_tppX, screen.y() * m_tppY, screen.width() * m_tppX, screen.height() * m_tppY);
    const QRectF stored = TickerLayout::pullOntoScreen(
        QRectF(m_settings.left, m_settings.top, m_settings.width, m_settings.height), screenTwips);
    // m_arranging makes resizeEvent skip layoutPass while the geometry is set.
    m_arranging = true;
    setGeometryTwips(stored);
    m_arranging = false;
    // When the mode is vertical, this records the pulled-back rectangle, so saves and
    // applyVerticalArrangement use it rather than the stored off-screen one.
    RecordWindowRect();
    applySettings();
}

void frmTicker::applySettings()
{
    m_state.picText.Font = m_settings.font();
    m_state.picText.ForeColor = colorFromNumber(m_settings.fontColor);
    m_state.picText.BackColor = colorFromNumber(m_settings.backColor);
    updateLabelHeight();
}

void frmTicker::updateLabelHeight()
{
    // The font's pixel height times twips per pixel: a 16 pixel font at 15 twips per pixel gives
    // 240 twips.
    m_state.lblTicker.Height = QFontMetricsF(m_state.picText.Font).height() * m_tppY;
}

void frmTicker::Unload()
{
    if (!m_loaded)
        return;
    // The timers stop before the save, so no tick changes the state while it is written.
    tmrScroll.stop();
    tmrUpdate.stop();
    tmrTaskBar.stop();
    saveSettingsIfChanged();
    m_loaded = false;
}

void frmTicker::saveSettingsIfChanged()
{
    if (!m_settingsChanged)
        return;
    // The colours and font are copied back from m_state.picText, which holds the values in force.
    m_settings.fontColor = colorToNumber(m_state.picText.ForeColor);
    m_settings.backColor = colorToNumber(m_state.picText.BackColor);
    m_settings.setFont(m_state.picText.Font);
    // Writing never bothers the user; a failed write leaves the old file in place.
    TickerSettingsFile::write(TickerSettingsFile::path(), m_settings);
}

void frmTicker::closeEvent(QCloseEvent* event)
{
    // The window manager's close (Alt+F4) hides the ticker like its own close button.
    event->ignore();
    cmdClose_Click();
}

// ---- showing and hiding

void frmTicker::showTicker()
{
    // The window loads on its first showing.
    if (!m_loaded)
        Load();
    show();
    raise();
    // Called after show, because applyScrollTimer runs the timer only for a visible window.
    applyScrollTimer();
}

void frmTicker::hideTicker()
{
    hide();
    tmrScroll.stop();
}

void frmTicker::applyScrollTimer()
{
    // The one place where the engine's paused state meets the real timer. Each wake-up costs more than the
    // step it carries out: the timer wakes once per pixel of movement and catches up on the 15 ms steps.
    if (isVisible() && ScrollEngine(m_state, m_mode).isRunning()) {
        // For example, if stepsPerWakeup gives 3, the timer fires every 45 ms and scrollTick
        // carries out three 15 ms steps.
        tmrScroll.setInterval(
            ScrollEngine::tmrScrollInterval * ScrollEngine::stepsPerWakeup(m_state.ScrollStep, m_tppX));
        if (!tmrScroll.isActive())
            tmrScroll.start();
    } else {
        tmrScroll.stop();
    }
    // A paused strip shows the TextLeft glyph on cmdStop, a running one the Pause glyph.
    cmdStop->setIcon(TickerIcons::icon(m_state.Paused ? TickerIcons::Glyph::TextLeft : TickerIcons::Glyph::Pause));
}

void frmTicker::scrollTick()
{
    ScrollEngine engine(m_state, m_mode);
    // The step count is worked out the same way as the interval in applyScrollTimer, so the speed
    // per 15 ms step holds.
    for (int i = ScrollEngine::stepsPerWakeup(m_state.ScrollStep, m_tppX); i > 0; --i)
        engine.tmrScroll_Timer();
    Picture1->moved();
}

void frmTicker::cmdClose_Click()
{
    // The strip is rewound before hiding, so the next showing starts from the beginning.
    restartStrip();
    hideTicker();
    emit closedByUser();
}

// ---- display modes and layout

void frmTicker::switchMode()
{
    if (m_mode == TickerMode::Vertical) {
        // The vertical rectangle is remembered for the way back.
        RecordWindowRect();
        m_mode = TickerMode::Horizontal;
        m_store.write(Setting::TickerHorz, 1);
        m_store.write(Setting::TickerVert, 0);
        // The items are rebuilt for the new mode before the arrangement redraws the strip.
        BuildDayItems();
        applyHorizontalArrangement();
    } else {
        m_mode = TickerMode::Vertical;
        m_store.write(Setting::TickerHorz, 0);
        m_store.write(Setting::TickerVert, 1);
        BuildDayItems();
        applyVerticalArrangement();
    }
    ChromeRepaint();
    redrawStrip();
}

void frmTicker::applyHorizontalArrangement()
{
    // The height follows the label's font height. The top comes from the taskbar, and a hiding
    // taskbar starts tmrTaskBar to follow it.
    const double h = TickerLayout::horizontalHeight(m_state.lblTicker.Height);
    const auto aligned = TickerLayout::TaskbarAlignedTop(qint32(h), m_platform.taskbar.query(), m_tppY, m_mode);
    if (aligned.startTaskbarTimer)
        setTaskbarTimer(true);
    const QRect screen = primaryScreenGeometry();
    // The strip goes back to its origin because the viewport changes shape.
    m_state.picText.Left = 0;
    m_state.picText.Top = 0;
    // The strip spans the primary screen's full width.
    setGeometryTwips(QRectF(screen.x() * m_tppX, aligned.top, screen.width() * m_tppX, h));
    layoutPass();
}

void frmTicker::applyVerticalArrangement()
{
    // The vertical panel does not follow the taskbar.
    setTaskbarTimer(false);
    m_state.picText.Left = 0;
    m_state.picText.Top = 0;
    setGeometryTwips(QRectF(m_settings.left, m_settings.top, m_settings.width, m_settings.height));
    layoutPass();
}

void frmTicker::RecordWindowRect()
{
    // Only the vertical panel's rectangle is kept, so the screen-wide strip never overwrites it.
    if (isHorizontal())
        return;
    const QRectF r = geometryTwips();
    m_settings.left = whole(r.left());
    m_settings.top = whole(r.top());
    m_settings.width = whole(r.width());
    m_settings.height = whole(r.height());
}

void frmTicker::resizeEvent(QResizeEvent* /*event*/)
{
    // Skipped before Load and while readSettingsFile sets the geometry.
    if (!m_loaded || m_arranging)
        return;
    layoutPass();
}

void frmTicker::layoutPass()
{
    const bool horizontal = isHorizontal();
    const QRectF now = geometryTwips();
    // A size under the mode's minimum is grown and laid out no further: the resize raises
    // resizeEvent, which runs this pass again at the new size.
    if (const auto snapped = TickerLayout::resizeMinimum(now.size(), m_mode)) {
        resize(qRound(snapped->width() / m_tppX), qRound(snapped->height() / m_tppY));
        return;
    }
    const TickerLayout::Arrangement a = TickerLayout::arrange(now.size(), m_mode, m_state.lblTicker.Height);
    m_state.lblTicker.Top = a.lblTickerTop;
    picTopBar->setGeometry(toPixels(a.picTopBar));
    Picture1->setGeometry(toPixels(a.Picture1));
    // The viewport's pixel size is stored in twips for the engine and the drawing.
    m_state.Picture1.Width = Picture1->width() * m_tppX;
    m_state.Picture1.Height = Picture1->height() * m_tppY;
    // In vertical mode the strip is as wide as the viewport, and the label sits at its origin,
    // overriding lblTickerTop.
    if (!horizontal) {
        m_state.picText.setWidth(m_state.Picture1.Width);
        m_state.lblTicker.Left = 0;
        m_state.lblTicker.Top = 0;
    }
    picButnsContainer->setGeometry(toPixels(a.picButnsContainer));
    const QSize scroll(
        qRound(TickerLayout::ScrollButtonWidth / m_tppX), qRound(TickerLayout::ScrollButtonHeight / m_tppY));
    const int gap = qRound(TickerLayout::ScrollButtonGap / m_tppX);
    // The buttons go left to right from x 0 in picButnsContainer: with width w and gap g they
    // start at 0, w+g, 2(w+g) and 3(w+g).
    int x = 0;
    for (SkinButton* b : { cmdBeginning, cmdForward, cmdStop, cmdBack }) {
        b->setGeometry(QRect(QPoint(x, 0), scroll));
        x += scroll.width() + gap;
    }
    cmdClose->setGeometry(toPixels(a.cmdClose));
    // Raised so that no sibling panel covers it.
    cmdClose->raise();
    if (horizontal) {
        cmdMaximize->setGeometry(toPixels(a.cmdMaximize));
    } else {
        cmdChangeView->setGeometry(toPixels(a.cmdChangeView));
        cmdOptions->setGeometry(toPixels(a.cmdOptions));
        picContainer->setGeometry(toPixels(a.picContainer));
        picBottom->setGeometry(toPixels(a.picBottom));
        for (std::size_t i = 0; i < cmdEvtType.size(); ++i)
            cmdEvtType[i]->setGeometry(toPixels(a.cmdEvtType[i]));
        // The date row keeps left of the scroll buttons, which stand in the header's right part.
        const int bh = qRound(TickerLayout::ButtonSize / m_tppY);
        const int rowTop = qRound(DateRowTop / m_tppY);
        // The row ends at the nearer of two points, the container's right edge and the scroll
        // panel's left edge, less one gap.
        const int rowRight = std::min(picContainer->width(), picButnsContainer->x() - picContainer->x())
            - qRound(TickerLayout::ButtonGap / m_tppX);
        cmdDateBack->setGeometry(DateBackLeft, rowTop, bh, bh);
        // With bh 16 the floor is 2 * (6 + 16) = 44; a rowRight of 100 puts the button at 84, and
        // the date then starts at 26 with a width of 84 - 26 - 4 = 54.
        cmdDateFwd->setGeometry(std::max(rowRight - bh, 2 * (DateBackLeft + bh)), rowTop, bh, bh);
        const int dateLeft = DateBackLeft + bh + DateGap;
        lblDate->setGeometry(dateLeft, rowTop - DateOverhang, std::max(0, cmdDateFwd->x() - dateLeft - DateGap),
            bh + 2 * DateOverhang);
    }
    // The horizontal mode draws no shapeVert.
    m_shapeVert = horizontal ? std::nullopt : a.shapeVert;
    // What each mode shows.
    for (QWidget* w : std::initializer_list<QWidget*> { picContainer, picBottom, cmdOptions, cmdChangeView })
        w->setVisible(!horizontal);
    for (SkinButton* b : cmdEvtType)
        b->setVisible(!horizontal);
    cmdMaximize->setVisible(horizontal);
    // Lowered so that buttons which are the window's children, such as cmdClose, stay above the
    // top bar.
    picTopBar->lower();
    ChromeRepaint();
    redrawStrip();
    // Every layout pass marks the settings as changed, so Unload saves them.
    m_settingsChanged = true;
    update();
}

void frmTicker::ChromeRepaint()
{
    // The accent is kept for the frame paint, the type buttons and the strip drawing.
    m_accentColor = qint32(m_chrome->repaint(m_settings.winColor, m_mode));
    update();
}

void frmTicker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    TickerChrome::Frame frame;
    frame.window = size();
    frame.topBarHeight = picTopBar->height();
    if (m_shapeVert)
        frame.shapeVert = toPixels(*m_shapeVert);
    // The frame stops at the bottom bar only while that bar is shown.
    if (picBottom->isVisible())
        frame.bottomBarTop = picBottom->y();
    TickerChrome::paintFrame(p, frame, colorFromNumber(m_settings.winColor), colorFromNumber(m_accentColor));
}

// ---- strip drawing

void frmTicker::BuildDayItems()
{
    m_entries = m_source.BuildDayItems(m_currentDate, m_typeFilter);
}

void frmTicker::redrawStrip()
{
    // Before Load nothing is drawn; Load draws once everything is set up.
    if (!m_loaded)
        return;
    // The strip is drawn into m_state.picText, and then the viewport takes the new image.
    StripDrawing(m_state, m_mode, m_accentColor).DrawStrip(m_state.picText, m_entries);
    Picture1->refresh();
}

void frmTicker::restartStrip()
{
    ScrollEngine(m_state, m_mode).cmdBeginning_Click();
    Picture1->refresh();
}

// ---- day navigation, filter and refresh

void frmTicker::ShowDate()
{
    lblDate->setText(DayNavigation::DateCaption(m_currentDate, m_store.read(Setting::DateOrder)));
    BuildDayItems();
    // The redraw comes before the rewind, so the strip starts over on the new day's drawing.
    redrawStrip();
    restartStrip();
}

void frmTicker::cmdDateBack_Click()
{
    // -1 steps a day back and 1 steps a day forward.
    m_currentDate = DayNavigation::stepDay(m_currentDate, -1);
    ShowDate();
}

void frmTicker::cmdDateFwd_Click()
{
    m_currentDate = DayNavigation::stepDay(m_currentDate, 1);
    ShowDate();
}

void frmTicker::showDay(const QDate& day)
{
    m_currentDate = DayNavigation::dateKey(day);
    ShowDate();
}

void frmTicker::cmdEvtType_Click(int index)
{
    // The buttons are recoloured first; the filter then takes the index as its TypeFilter.
    m_chrome->chooseType(index, m_settings.winColor, quint32(m_accentColor));
    m_typeFilter = TypeFilter(index);
    BuildDayItems();
    redrawStrip();
    restartStrip();
}

void frmTicker::listenTo(const OrganizerLink& link)
{
    connect(&link, &OrganizerLink::tickerUpdate, this, &frmTicker::scheduleUpdateRequested);
    connect(&link, &OrganizerLink::settingsUpdate, this, &frmTicker::settingsUpdateRequested);
}

void frmTicker::scheduleUpdateRequested()
{
    // The organizer's requests are the loaded window's: before its first showing the load reads it all.
    if (m_loaded)
        m_refresh.scheduleUpdate(*this);
}

void frmTicker::settingsUpdateRequested()
{
    if (m_loaded)
        m_refresh.settingsUpdate(*this);
}

void frmTicker::tmrUpdate_Timer()
{
    m_refresh.tick(*this);
}

void frmTicker::setTaskbarTimer(bool on)
{
    if (on)
        tmrTaskBar.start();
    else
        tmrTaskBar.stop();
}

void frmTicker::tmrTaskBar_Timer()
{
    // Uses a fresh Twips::perPixel rather than the scale cached at Load.
    const auto tick
        = TickerLayout::tmrTaskBarTick(m_platform.taskbar.query(), windowTop(), windowHeight(), Twips::perPixel());
    // One tick can both stop the timer and move the window.
    if (tick.stopTimer)
        tmrTaskBar.stop();
    if (tick.newTop)
        setWindowTop(*tick.newTop);
}

bool frmTicker::reloadSchedule()
{
    // Only an unreadable schedule leaves the old entries on the strip, and the result tells the
    // caller whether the schedule was read.
    const bool readable = m_source.LoadSchedule() != ScheduleSource::LoadResult::Unreadable;
    if (readable) {
        BuildDayItems();
        redrawStrip();
    }
    return readable;
}

// The check compares pixels: the height the font asks for, converted from twips and rounded,
// against the window's height; a mismatch arranges the horizontal strip again.
void frmTicker::applyRegistryAppearance()
{
    m_settings = TickerSettingsFile::ApplyRegistryAppearance(m_store, m_settings);
    applySettings();
    // The strip's height follows its font, as after a font chosen in the options menu; else a larger font
    // is cut off.
    if (isHorizontal() && qRound(TickerLayout::horizontalHeight(m_state.lblTicker.Height) / m_tppY) != height())
        applyHorizontalArrangement();
    ChromeRepaint();
    BuildDayItems();
    redrawStrip();
}

qint32 frmTicker::windowTop() const
{
    return whole(geometryTwips().top());
}

qint32 frmTicker::windowHeight() const
{
    return whole(geometryTwips().height());
}

void frmTicker::setWindowTop(qint32 top)
{
    const QRectF r = geometryTwips();
    // Moves only when the whole twips differ; 14400 twips at 15 twips per pixel put the window at
    // pixel 960.
    if (whole(r.top()) != top)
        move(x(), qRound(top / m_tppY));
}

// ---- options menu

void frmTicker::cmdOptions_Click()
{
    const QRect button = cmdOptions->geometry();
    // The menu opens below the button: a button at y 4 that is 16 high gives 20 pixels, which is
    // 300 twips at 15 twips per pixel.
    m_options->popUp(whole(button.left() * m_tppX), whole((button.top() + button.height()) * m_tppY));
}

void frmTicker::optionChosen(const QString& key)
{
    // Runs a menu item by its key without showing the menu.
    m_options->choose(key);
}

void frmTicker::applyWindowColor(qint32 color)
{
    m_settings.winColor = color;
    ChromeRepaint();
    m_settingsChanged = true;
    // The colour also goes to the store under TickerBackGround2, besides the settings file saved
    // at Unload.
    m_store.write(Setting::TickerBackGround2, color);
    redrawStrip();
}

void frmTicker::applyBackColor(qint32 color)
{
    m_settings.backColor = color;
    m_state.picText.BackColor = colorFromNumber(color);
    m_settingsChanged = true;
    // As with the window colour, the store gets the value at once, and the file waits for Unload.
    m_store.write(Setting::TickerBackGround, color);
    redrawStrip();
}

void frmTicker::applyFont(const QFont& font, qint32 color)
{
    m_state.picText.Font = font;
    m_state.picText.ForeColor = colorFromNumber(color);
    m_settings.setFont(font);
    m_settings.fontColor = color;
    // The label height follows the new font before the horizontal strip is arranged to that
    // height.
    updateLabelHeight();
    TickerSettingsFile::storeFont(m_store, m_settings);
    BuildDayItems();
    if (isHorizontal())
        applyHorizontalArrangement();
    redrawStrip();
    m_settingsChanged = true;
}

// ---- the user's calendar files

void frmTicker::setupCalendars()
{
    // The watcher is a child of the window, and m_source keeps a pointer to its source, so both
    // live as long as the window.
    m_calendars = new CalendarWatcher(this);
    m_calendars->setObjectName(u"calendarWatcher"_s);
    m_source.setCalendar(&m_calendars->source());
    connect(m_calendars, &CalendarWatcher::changed, this, [this] {
        // Changes before Load are ignored, because Load sets the files and draws.
        if (!m_loaded)
            return;
        BuildDayItems();
        redrawStrip();
    });
    // Whatever a calendar file holds, the organizer's entries are shown: a file that cannot be read is only named.
    connect(m_calendars, &CalendarWatcher::skipped, this, [this](const QList<CalendarSource::Problem>& problems) {
        // For example, two problems give the plural heading, then each path with its reason in
        // brackets, separated by blank lines.
        QString text = problems.size() == 1 ? u"A calendar file cannot be shown on the ticker:"_s
                                            : u"These calendar files cannot be shown on the ticker:"_s;
        for (const CalendarSource::Problem& problem : problems)
            text += u"\n\n"_s + problem.path + u"\n("_s + problem.reason + u')';
        m_platform.messages.show(text, Caption);
    });
}

void frmTicker::applyCalendarFiles(const QStringList& files)
{
    // Stored first, so the options menu opens on the new list next time.
    m_store.write(Setting::CalendarFiles, CalendarSource::joinFileList(files));
    m_calendars->setFiles(files);
    BuildDayItems();
    redrawStrip();
}

// ---- the strip's mouse press and the organizer

void frmTicker::stripPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos)
{
    if (button == Qt::LeftButton) {
        // Any of Shift, Ctrl or Alt turns the press into a window drag instead of opening the
        // organizer.
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            WindowDrag::DragWindow(windowHandle());
            return;
        }
        // The event flag and the current day's event type are written before the launch.
        m_store.write(Setting::TickerEvent, 1);
        m_store.write(Setting::TickerEventType, DayNavigation::EventType(m_currentDate));
        LaunchOrganizer(organizerPath());
    } else if (button == Qt::RightButton) {
        emit applicationMenuWanted(globalPos);
    }
}

QString frmTicker::organizerPath() const
{
    const QString folder = ProgramFolder::path();
    const QString windowsName = folder + u"/dvw.exe"_s;
    // The .exe name wins when that file exists; otherwise the bare name is returned whether it
    // exists or not.
    if (QFileInfo::exists(windowsName))
        return windowsName;
    return folder + u"/dvw"_s;
}

void frmTicker::LaunchOrganizer(const QString& path)
{
    // A failed launch shows LaunchErrorText.
    if (!m_platform.launcher.open(path))
        m_platform.messages.show(LaunchErrorText, Caption);
}

// ---- moving and resizing the vertical panel with the mouse

bool frmTicker::eventFilter(QObject* watched, QEvent* event)
{
    // Presses on the chrome panels act as presses on the window itself.
    auto* panel = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets pass through unfiltered.
    if (panel == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // In horizontal mode the top bar neither moves nor resizes the window, so a move over it
        // only clears the cursor and goes on to the bar.
        if (event->type() == QEvent::MouseMove && isHorizontal() && watched == picTopBar) {
            panel->unsetCursor();
            return false;
        }
        // The event is rebuilt in window coordinates from its global position, so edgesAt sees the
        // same point that a press on the window itself would give.
        QMouseEvent mapped(me->type(), mapFromGlobal(me->globalPosition()), me->globalPosition(), me->button(),
            me->buttons(), me->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(&mapped);
        else if (event->type() == QEvent::MouseMove)
            mouseMoveEvent(&mapped);
        else
            mouseReleaseEvent(&mapped);
        // The panel takes the window's cursor, so the edge and move cursors also show over the
        // panels.
        panel->setCursor(cursor());
        // An accepted event is consumed; an ignored one still reaches the panel.
        return mapped.isAccepted();
    }
    default:
        return false;
    }
}

void frmTicker::mousePressEvent(QMouseEvent* event)
{
    // Presses in horizontal mode and presses of other buttons are ignored, so they go on to the
    // parent.
    if (isHorizontal() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_frame->press(*event);
    // The system move ends without a release reaching us: record the place once it has settled.
    if (m_frame->movedBySystem())
        QTimer::singleShot(0, this, [this] { RecordWindowRect(); });
}

void frmTicker::mouseMoveEvent(QMouseEvent* event)
{
    if (!isHorizontal())
        m_frame->follow(*event);
}

void frmTicker::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ended no move or resize leaves the recorded rectangle alone.
    if (!m_frame->release(*event))
        return;
    unsetCursor();
    // The place the user gave the panel is the one kept for the next start.
    RecordWindowRect();
}

Qt::Edges frmTicker::edgesAt(QPoint pixel) const
{
    // The press point and the window size are converted to twips, so the zones in m_zoneX and
    // m_zoneY apply.
    return TickerLayout::grabbedEdges(
        QPointF(pixel.x() * m_tppX, pixel.y() * m_tppY), geometryTwips().size(), m_zoneX, m_zoneY);
}

// ---- geometry in twips

QRectF frmTicker::geometryTwips() const
{
    const QRect g = geometry();
    // Pixel geometry times the scale: 960 pixels at 15 twips per pixel is 14400 twips.
    return { g.x() * m_tppX, g.y() * m_tppY, g.width() * m_tppX, g.height() * m_tppY };
}

void frmTicker::setGeometryTwips(const QRectF& rect)
{
    setGeometry(toPixels(rect));
}

QRect frmTicker::toPixels(const QRectF& twips) const
{
    // Each coordinate is divided by its axis's scale and rounded separately.
    return { qRound(twips.x() / m_tppX), qRound(twips.y() / m_tppY), qRound(twips.width() / m_tppX),
        qRound(twips.height() / m_tppY) };
}
