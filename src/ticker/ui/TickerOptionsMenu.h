#pragma once

#include "toolkit/ui/cCommonDialog.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class PopupMenu;
class QWidget;

/** The ticker's options menu (cmdOptions, "Settings"): "Window Color", "Background Color", "Font" and "Calendar
 *  Files...". A choice runs its dialog, opened on the values in force, and reports what the user took; the
 *  window applies it and stores it. */
class TickerOptionsMenu final : public QObject {
    Q_OBJECT

public:
    /** The keys of the menu's items, in menu order. */
    static inline const QString WindowColorKey = QStringLiteral("mnuHdrBackColor");
    static inline const QString BackColorKey = QStringLiteral("mnuBackColor");
    static inline const QString FontKey = QStringLiteral("mnuFont");
    static inline const QString CalendarFilesKey = QStringLiteral("mnuCalendars");

    /** The values the dialogs open on. */
    struct Current {
        qint32 windowColor = 0;
        qint32 backColor = 0;
        QFont font;
        qint32 fontColor = 0;
        QStringList calendarFiles;
    };

    /** A menu of the owner window (the dialogs' parent), whose values in force `current` gives. */
    TickerOptionsMenu(QWidget* owner, std::function<Current()> current);
    ~TickerOptionsMenu() override;

    /** Runs the dialogs through this runner (tests answer them without a user). */
    void setDialogRunner(cCommonDialog::DialogRunner runner) { m_dialogRunner = std::move(runner); }

    /** Shows the menu with its top-left corner at the point (twips, in the owner window). */
    void popUp(int leftTwips, int topTwips);
    /** Carries out the item of this key as if it was chosen in the menu; an unknown key does nothing. */
    void choose(const QString& key);

signals:
    /** A window colour was accepted. */
    void windowColorChosen(qint32 color);
    /** A strip background colour was accepted. */
    void backColorChosen(qint32 color);
    /** The font dialog closed: the font and text colour it leaves (as they were, when cancelled). */
    void fontChosen(const QFont& font, qint32 color);
    /** The list of calendar files was accepted. */
    void calendarFilesChosen(const QStringList& files);

private:
    int runDialog(QDialog& dialog) const;

    QWidget* m_owner;
    std::function<Current()> m_current;
    cCommonDialog::DialogRunner m_dialogRunner;
    std::unique_ptr<PopupMenu> Menu;
};
