#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QString>

class SettingsStore;

/** The ticker's appearance and its vertical-mode rectangle, as kept in marqsets.xml. */
struct TickerSettings {
    qint32 left = 0; // StoredRect, twips
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 fontColor = 0; // colour numbers: red in the low byte
    qint32 backColor = 16777215;
    qint32 winColor = 16770790;
    QString fontName;
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;

    /** A font of this face, size and style; the face name stays as written even when no such font is
     *  installed. */
    QFont font() const;
    /** Takes face name, point size and style from `font`; a font sized in pixels keeps the current size. */
    void setFont(const QFont& font);

    bool operator==(const TickerSettings& other) const = default;
};

/** The ticker's settings file and the appearance values it shares with the organizer in the registry. */
namespace TickerSettingsFile {

/** DataFolder() + "/marqsets.xml". */
QString path();

/** The file's seven CR LF lines as ISO-8859-1 bytes, laid out by the XML service one tag a line. The face name
 *  is escaped and characters beyond Latin-1 become character references, so whatever the name holds the file
 *  reads back. */
QByteArray compose(const TickerSettings& settings);

enum class ReadStatus { Ok, Missing, Damaged };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    /** The file's settings when Ok; the defaults otherwise. */
    TickerSettings settings;
    /** Damaged: where the file was moved ("" when it could not be moved). */
    QString keptAsidePath;
};

/** Reads the file. One that cannot be read, cannot be parsed, or lacks an element or attribute or has a
 *  value that is not a number where one is expected is renamed to "<path>.damaged-<yyyyMMdd-hhmmss>"
 *  (stamped with `now`), so the caller can treat it as missing without losing it. */
ReadResult read(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

/** Writes the file atomically, creating its folder when missing. "" on success, else what failed (the old
 *  file is then untouched). */
QString write(const QString& path, const TickerSettings& settings);

/** First start (no usable file): the appearance from the registry with the table's defaults for empty
 *  values ("BackGround2" is written with its default when it reads empty), with the given rectangle.
 *  Writes the file and returns the settings, also when the write failed (the next start tries again). */
TickerSettings CreateSettingsFile(
    SettingsStore& store, const QString& path, qint32 left, qint32 top, qint32 width, qint32 height);

/** The organizer's appearance values ("FontName", "FontSize", "FontStyle", "FontColor", "BackGround",
 *  "BackGround2") over `current`; a value that is missing or not a number keeps the current one. A
 *  style code sets the four style flags (a part the code leaves undefined keeps its current flags). */
TickerSettings ApplyRegistryAppearance(const SettingsStore& store, const TickerSettings& current);

/** The registry values of a font choice: "FontName", "FontSize" (rounded to whole points, halves to even),
 *  "FontStyle" (the style code) and "FontColor". */
void storeFont(SettingsStore& store, const TickerSettings& settings);

} // namespace TickerSettingsFile
