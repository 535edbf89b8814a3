#pragma once

#include <QString>

/** Takes the text before the first delimiter (found case-insensitively) off `text` and returns it;
 *  `text` keeps what follows the delimiter. Without a delimiter in it the whole text is returned and
 *  `text` becomes empty. An empty delimiter counts as the default ",". */
QString SplitFirst(QString& text, const QString& delimiter = QStringLiteral(","));

/** Replaces every occurrence of `find` in `text`, in place, never searching text that a replacement
 *  inserted. An empty `find` does nothing. Works on texts of any length. */
void ReplaceAll(
    QString& text, const QString& find, const QString& replacement, Qt::CaseSensitivity cs = Qt::CaseSensitive);
