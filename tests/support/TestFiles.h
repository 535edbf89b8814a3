#pragma once

#include <QByteArray>
#include <QString>

/** The bytes of a file, or empty when it cannot be read. */
QByteArray readFile(const QString& path);
/** Writes (replacing) a file; fails the current test when the file cannot be written. */
void writeFile(const QString& path, const QByteArray& bytes);
