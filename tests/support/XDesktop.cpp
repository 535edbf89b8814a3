/*
 * Drives an X display from outside by running the standard X tools with DISPLAY pointed at it and
 * parsing their text output. Window lookups, geometry, map state, tray embedding and the work area
 * all go through run, which returns empty output on any failure. waitUntil turns these one-shot
 * queries into polls that keep the Qt event loop turning. grab takes screenshots with import,
 * converted so that countColor and countDark can scan them pixel by pixel.
 */
#include "XDesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The deadline is checked only after a failed try, so condition runs at least once, even with
    // a timeout of zero.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Process state changes arrive as events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

XDesktop::XDesktop(QString display)
    : m_display(std::move(display))
{
}

QString XDesktop::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only DISPLAY is overridden; the rest of this process's environment passes through unchanged.
    environment.insert(u"DISPLAY"_s, m_display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // A tool that hangs is killed and reads as empty output.
        process.waitForFinished(1000);
        return {};
    }
    // A crash or a non-zero exit gives an empty string, the same as no output, so callers read any
    // failure as finding nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<quint32> XDesktop::windowsOf(qint64 pid, const QString& title) const
{
    QStringList arguments { u"search"_s, u"--pid"_s, QString::number(pid) };
    if (!title.isEmpty())
        // xdotool matches any one condition unless told otherwise.
        arguments << u"--all"_s << u"--name"_s << u"^"_s + QRegularExpression::escape(title) + u"$"_s;
    QList<quint32> ids;
    const QStringList lines = run(u"xdotool"_s, arguments).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        bool ok = false;
        // Lines that are not plain decimal numbers are skipped.
        const quint32 id = line.trimmed().toUInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

std::optional<XDesktop::Window> XDesktop::window(quint32 id) const
{
    const QString text = run(u"xwininfo"_s, { u"-id"_s, QString::number(id) });
    if (text.isEmpty())
        return std::nullopt;
    auto number = [&](const QString& label) {
        // Reads the first integer, sign allowed, after "label:"; a label absent from the text
        // captures nothing, and toInt turns that into 0.
        const QRegularExpression re(QRegularExpression::escape(label) + u":\\s*(-?\\d+)"_s);
        return re.match(text).captured(1).toInt();
    };
    Window w;
    w.id = id;
    // The title is the quoted text after the hex id on the first line; when no quoted title
    // follows, the title stays empty.
    w.title = QRegularExpression(u"Window id: 0x[0-9a-f]+ \"(.*)\""_s).match(text).captured(1);
    w.geometry = QRect(number(u"Absolute upper-left X"_s), number(u"Absolute upper-left Y"_s), number(u"Width"_s),
        number(u"Height"_s));
    w.viewable = text.contains(u"Map State: IsViewable"_s);
    return w;
}

QList<XDesktop::Window> XDesktop::viewableWindowsOf(qint64 pid) const
{
    QList<Window> result;
    for (quint32 id : windowsOf(pid)) {
        // A window that vanished between the search and the xwininfo call gives nullopt and is
        // skipped.
        if (const auto w = window(id); w && w->viewable)
            result.append(*w);
    }
    return result;
}

std::optional<XDesktop::Window> XDesktop::waitForWindow(qint64 pid, const QString& title, int timeoutMs) const
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            for (quint32 id : windowsOf(pid, title)) {
                // Each candidate is checked in turn; the first one that is viewable ends the wait.
                found = window(id);
                if (found && found->viewable)
                    return true;
            }
            // Reset after every failed pass, so a window that was found but never became viewable
            // is not returned on timeout.
            found.reset();
            return false;
        },
        timeoutMs);
    return found;
}

bool XDesktop::waitForMapState(quint32 id, bool viewable, int timeoutMs) const
{
    return waitUntil(
        [&] {
            // A window that is gone counts as not viewable (a closed dialog is destroyed, not just unmapped).
            const auto w = window(id);
            return viewable ? w && w->viewable : !w || !w->viewable;
        },
        timeoutMs);
}

bool XDesktop::isInsideClass(quint32 id, const QString& windowClass) const
{
    // xdotool prints decimal ids but xwininfo -tree lists windows in hex, so the id is converted,
    // e.g. 4194305 becomes 0x400001.
    const QString hexId = u"0x"_s + QString::number(id, 16);
    const QStringList panels = run(
        u"xdotool"_s, { u"search"_s, u"--class"_s, u"^"_s + QRegularExpression::escape(windowClass) + u"$"_s })
                                   .split(u'\n', Qt::SkipEmptyParts);
    // Anchored after the indentation and followed by whitespace, so 0x400001 does not match
    // 0x4000012; MultilineOption lets ^ match at the start of every line.
    const QRegularExpression listed(u"^\\s*"_s + hexId + u"\\s"_s, QRegularExpression::MultilineOption);
    for (const QString& panel : panels) {
        // Each panel's whole subtree is listed, so the window counts even when it sits deeper than
        // a direct child.
        const QString tree = run(u"xwininfo"_s, { u"-id"_s, panel.trimmed(), u"-tree"_s });
        // The panel's own line starts with "xwininfo: Window id:", its descendants each on an indented line.
        if (listed.match(tree).hasMatch())
            return true;
    }
    return false;
}

QRect XDesktop::workArea() const
{
    const QString text = run(u"xprop"_s, { u"-root"_s, u"_NET_WORKAREA"_s });
    const QRegularExpressionMatch m
        = QRegularExpression(u"=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"_s).match(text);
    if (!m.hasMatch())
        return {};
    return { m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt() };
}

QImage XDesktop::grab(const QRect& area) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    process.setProcessEnvironment(environment);
    // import crops the root window with a WxH+X+Y geometry, e.g. a 200x30 strip at (10,740) is
    // "200x30+10+740", and writes PNG to standard output.
    process.start(u"import"_s,
        { u"-window"_s, u"root"_s, u"-crop"_s,
            u"%1x%2+%3+%4"_s.arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()), u"png:-"_s });
    // A timeout or a non-zero exit gives a null image.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    // RGB32 lets countColor and countDark read each scanline as 32-bit QRgb values.
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

void XDesktop::click(const QPoint& at, int button) const
{
    run(u"xdotool"_s,
        { u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, QString::number(button) });
}

void XDesktop::keys(const QStringList& names) const
{
    // xdotool waits 30 ms between keys.
    run(u"xdotool"_s, QStringList { u"key"_s, u"--delay"_s, u"30"_s } + names);
}

int countColor(const QImage& image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

int countDark(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRed(line[x]) < 96 && qGreen(line[x]) < 96 && qBlue(line[x]) < 96 ? 1 : 0;
    }
    return count;
}
