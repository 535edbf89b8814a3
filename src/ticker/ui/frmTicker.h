#pragma once

#include "shell/platform/PlatformServices.h"
#include "ticker/ScheduleSource.h"
#include "ticker/TickerMode.h"
#include "ticker/TickerRefresh.h"
#include "ticker/TickerSettingsFile.h"
#include "ticker/TickerState.h"
#include "toolkit/ui/cCommonDialog.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class CalendarWatcher;
class ChromePanel;
class FramelessFrame;
class OrganizerLink;
class QLabel;
class SettingsStore;
class SkinButton;
class StripViewport;
class TickerChrome;
class TickerOptionsMenu;

/** The schedule ticker window: a vertical panel with its own chrome, or a strip above the taskbar, showing
 *  the day's entries on a scrolling strip. It draws and handles its own top bar, frame and buttons. */
class frmTicker final : public QWidget, private TickerRefreshTarget {
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Dayvane Schedule Ticker");
    static inline const QString LaunchErrorText = QStringLiteral("Error launching Dayvane.");

    frmTicker(SettingsStore& store, const PlatformServices& platform, QWidget* parent = nullptr);
    ~frmTicker() override;

    /** The load sequence; runs once, before the window is first shown. */
    void Load();
    bool isLoaded() const { return m_loaded; }
    /** Unload: writes the settings file when something changed it. */
    void Unload();

    /** Shows the window; the strip moves again unless the user paused it. */
    void showTicker();
    /** Hides the window; the strip stops. */
    void hideTicker();

    /** Acts on the organizer's "Update" and "UpdateSettings" as the link reports them, while loaded. */
    void listenTo(const OrganizerLink& link);

    /** The display mode switch (cmdChangeView, cmdMaximize). */
    void switchMode() override;
    bool isHorizontal() const override { return m_mode == TickerMode::Horizontal; }
    TickerMode mode() const { return m_mode; }
    /** The window's rectangle in twips. */
    qint32 windowTop() const override;
    qint32 windowHeight() const override;
    void setWindowTop(qint32 top) override;

    /** ShowDate: caption, day query, drawing and restart for CurrentDate. */
    void ShowDate();
    /** The strip's scroll state, for tests. */
    const TickerState& state() const { return m_state; }
    /** The shown day's key ("m/d/yyyy"), its type filter and its entries in display order. */
    const QString& currentDate() const { return m_currentDate; }
    TypeFilter typeFilter() const { return m_typeFilter; }
    const DayEntries& entries() const { return m_entries; }
    const TickerSettings& settings() const { return m_settings; }
    bool SettingsChanged() const { return m_settingsChanged; }
    bool scrollTimerActive() const { return tmrScroll.isActive(); }
    bool taskbarTimerActive() const { return tmrTaskBar.isActive(); }
    /** Runs the colour and font dialogs of the options menu (tests answer them without a user). */
    void setDialogRunner(cCommonDialog::DialogRunner runner);

    // The user's actions, also reachable for tests.
    void cmdClose_Click();
    void cmdDateBack_Click();
    void cmdDateFwd_Click();
    void cmdEvtType_Click(int index);
    void cmdOptions_Click();
    void optionChosen(const QString& key);
    void tmrUpdate_Timer();
    /** Keeps the horizontal strip at the taskbar's top (every 150 ms while the taskbar hides itself). */
    void tmrTaskBar_Timer();
    /** The organizer's "Update": the schedule export changed. */
    void scheduleUpdateRequested();
    /** The organizer's "UpdateSettings": the ticker's values in the registry changed. */
    void settingsUpdateRequested();
    void stripPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos);

signals:
    /** The close button hid the window (the tray host puts its menu caption back). */
    void closedByUser();
    /** A right press on the strip while the desktop has no tray: the application menu is wanted there. */
    void applicationMenuWanted(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /** The edges of the vertical panel a press at this point grabs. */
    Qt::Edges edgesAt(QPoint pixel) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // TickerRefreshTarget
    bool reloadSchedule() override;
    void applyRegistryAppearance() override;
    void setTaskbarTimer(bool on) override;
    void showDay(const QDate& day) override;

    void createControls();
    void readSettingsFile();
    void applySettings();
    void applyHorizontalArrangement();
    void applyVerticalArrangement();
    void layoutPass();
    void ChromeRepaint();
    void RecordWindowRect();
    /** The day query for the shown day and filter. */
    void BuildDayItems();
    void redrawStrip();
    void restartStrip();
    void applyScrollTimer();
    void scrollTick();
    void updateLabelHeight();
    void saveSettingsIfChanged();
    void LaunchOrganizer(const QString& path);
    QString organizerPath() const;
    void setupCalendars();
    // What the options menu's dialogs accepted.
    void applyWindowColor(qint32 color);
    void applyBackColor(qint32 color);
    void applyFont(const QFont& font, qint32 color);
    void applyCalendarFiles(const QStringList& files);

    QRectF geometryTwips() const;
    void setGeometryTwips(const QRectF& rect);
    QRect toPixels(const QRectF& twips) const;

    SettingsStore& m_store;
    PlatformServices m_platform;
    TickerState m_state;
    ScheduleSource m_source;
    QString m_currentDate; // date key "m/d/yyyy", compared with the export's DATE
    TypeFilter m_typeFilter = TypeFilter::Both;
    DayEntries m_entries; // the shown day, in display order
    TickerMode m_mode = TickerMode::Vertical; // the load switches to horizontal when "Vert" asks for it
    qint32 m_accentColor = 0; // the window colour darkened: to-do check boxes, chosen type button
    TickerRefresh m_refresh;
    TickerSettings m_settings;
    bool m_loaded = false;
    bool m_settingsChanged = false;
    bool m_arranging = false;
    double m_tppX = 15;
    double m_tppY = 15;
    double m_zoneX = 75;
    double m_zoneY = 75;

    QTimer tmrScroll;
    QTimer tmrUpdate;
    QTimer tmrTaskBar;
    ChromePanel* picTopBar = nullptr;
    ChromePanel* picContainer = nullptr;
    ChromePanel* picBottom = nullptr;
    ChromePanel* picButnsContainer = nullptr;
    StripViewport* Picture1 = nullptr;
    QLabel* lblDate = nullptr;
    SkinButton* cmdClose = nullptr;
    SkinButton* cmdChangeView = nullptr;
    SkinButton* cmdMaximize = nullptr;
    SkinButton* cmdOptions = nullptr;
    SkinButton* cmdDateBack = nullptr;
    SkinButton* cmdDateFwd = nullptr;
    SkinButton* cmdForward = nullptr;
    SkinButton* cmdBack = nullptr;
    SkinButton* cmdStop = nullptr;
    SkinButton* cmdBeginning = nullptr;
    std::array<SkinButton*, 3> cmdEvtType {};
    std::optional<QRectF> m_shapeVert;
    std::unique_ptr<TickerChrome> m_chrome; // the frame and the colours of the bars and buttons
    TickerOptionsMenu* m_options = nullptr;
    CalendarWatcher* m_calendars = nullptr; // the user's .ics files beside the organizer's entries

    std::unique_ptr<FramelessFrame> m_frame; // moving and resizing the vertical panel
};
