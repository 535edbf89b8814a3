#pragma once

#include "ticker/TickerMode.h"
#include "ticker/TypeFilter.h"

#include <QFont>
#include <QString>
#include <QStringList>

/** The command line of dvagenda: which day, which entries, which mode and font, and where a picture goes. */
struct AgendaOptions {
    QString date; // date key "m/d/yyyy"; empty until parsed (today by default)
    TypeFilter filter = TypeFilter::Both; // --filter 0, 1 or 2: the type buttons' indexes
    TickerMode mode = TickerMode::Horizontal; // --vertical: the vertical panel
    QString fontName = QStringLiteral("Microsoft Sans Serif");
    double fontSize = 9;
    int styleCode = 1; // font style code: 1 regular, +2 bold, +4 italic, +8 underline, +16 strikeout
    QString png; // empty: print text
    int width = 373; // vertical picture width, pixels
    QStringList calendars; // .ics files shown beside the stored ones, for this run

    /** The font the options ask for. */
    QFont font() const;
};

/** Parses the arguments (without the program name); today's key fills a missing --date. On a bad argument
 *  returns false and says why in error. */
bool parseAgendaOptions(
    const QStringList& arguments, const QString& today, AgendaOptions& options, QString& error);

/** The usage text. */
QString agendaUsage();
