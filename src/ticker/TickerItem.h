#pragma once

#include <QString>
#include <QVector>

/** One entry of the horizontal strip: its text followed by the separator "  |  ", and the width of that
 *  text in pixels in the strip's font. */
struct TickerItem {
    QString Text;
    qint32 Width = 0;
};

using TickerItems = QVector<TickerItem>;
