#pragma once

#include "notes/NoteWindow.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>

class FramelessFrame;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class SettingsStore;

/** A sticky note on the desktop: a frameless window with a header strip (header text over the header
 *  gradient) and a body, read-only and selectable for a handed-over note, edited in place for the user's own.
 *  The user moves it by its header, resizes it from its edges and its corner grip, and changes its colour,
 *  fonts and stacking from its menu, which also starts a new note (as does Ctrl+N). */
class StickyNoteWindow final : public QWidget, public NoteWindow {
    Q_OBJECT

public:
    static inline const QString DiscardText = QStringLiteral("Discard Note");
    static inline const QString NewNoteText = QStringLiteral("New Sticky Note");
    /** How long typing must pause before an own note's text is handed on to be stored (ms). */
    static constexpr int SaveDelay = 500;

    /** Transparency, gradients and the on-top preference for new notes come from the store now. */
    explicit StickyNoteWindow(const SettingsStore& store, QWidget* parent = nullptr);
    ~StickyNoteWindow() override;

    void setUp(const Note& note, const NoteText& text, bool shown) override;
    Note note() const override;

    void SetVisible(bool visible) override;
    bool Visible() const override { return isVisible(); }
    bool Changed() const override { return m_changed; }
    void SetChanged(bool changed) override { m_changed = changed; }
    bool Discarded() const override { return m_discarded; }

    bool isOwn() const { return m_own; }
    /** The body as shown, lines ending in LF; what an own note's DESCRIPTION holds. */
    QString BodyText() const;
    bool isOnTop() const { return m_onTop; }
    bool isOnBottom() const { return m_onBottom; }
    /** The geometry in twips. */
    int fTop() const;
    int fLeft() const;
    int fWidth() const;
    int fHeight() const;
    qint32 NoteBackColor() const { return m_backColor; }
    QFont FontHdr() const { return m_headerFont; }
    qint32 HdrForeColor() const { return m_headerColor; }
    QFont FontDescr() const { return m_bodyFont; }
    qint32 NoteForeColor() const { return m_bodyColor; }

    // The user's commands, also reachable for tests.
    void chooseColor();
    void chooseHeaderFont();
    void chooseBodyFont();
    void setAlwaysOnTop(bool on);
    void setAlwaysOnBottom(bool on);
    void copyText();
    void discard();

    /** Takes the notes' opacity and gradients from the store again and repaints. */
    void applyLook(const SettingsStore& store);
    /** Stacks as the store's preference for new notes says (a note kept at the bottom stays there). */
    void followOnTopPreference(const SettingsStore& store);

    /** The header strip's height in pixels. */
    int headerHeight() const;
    /** The bytes the note keeps of its painted background. */
    qsizetype backgroundBytes() const;
    /** The note's menu as a right click opens it: for an own note the body's editing commands come first. */
    std::unique_ptr<QMenu> createNoteMenu();
    /** The debounce behind noteChanged for typing, for tests. */
    const QTimer& saveTimer() const { return m_saveTimer; }

signals:
    /** The user asked for a new note (the note's menu, Ctrl+N). */
    void newNoteWanted();
    /** The user changed the note (its place, size, colours, fonts, stacking, or an own note's text once
     *  typing has paused): the note as it stands now. */
    void noteChanged(const Note& note);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readLook(const SettingsStore& store);
    void setPosition(const QRect& twipsRect);
    void setOnBottom(bool onBottom);
    void setOnTop(bool onTop);
    void setBodyText(const QString& text);
    void setOwn(bool own);
    void showAsNew();
    void applyStacking();
    void applyColors();
    void relayout();
    void invalidateBackground();
    void renderBackground();
    void userChanged();
    void bodyChanged();
    void takeKeyboard();
    Qt::Edges edgesAt(const QPoint& pos) const;

    Note m_note; // as set up
    QRect m_setUpPlace; // twips, as the note gave them
    qint32 m_backColor = 0xC0FFFF;
    qint32 m_headerColor = 0;
    qint32 m_bodyColor = 0;
    QFont m_headerFont;
    QFont m_bodyFont;
    QString m_headerText;
    bool m_onTop = false;
    bool m_onBottom = false;
    bool m_changed = false;
    bool m_discarded = false;
    bool m_own = false;
    bool m_settingUp = true;
    bool m_gradient = true;
    int m_gradientAngle = 270;
    bool m_headerGradient = true;
    int m_headerGradientAngle = 90;
    // Each the smallest image that stretches to its part of the note.
    QImage m_headerBackground;
    QImage m_bodyBackground;

    QToolButton* m_discardButton = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QWidget* m_grip = nullptr;
    QAction* m_newNote = nullptr;
    QTimer m_saveTimer;

    std::unique_ptr<FramelessFrame> m_frame;
};
