#include "AgendaOptions.h"
#include "AgendaOutput.h"
#include "DayvaneVersion.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/CalendarSource.h"
#include "ticker/ScheduleSource.h"
#include "ticker/StripDrawing.h"
#include "ticker/TickerState.h"
#include "toolkit/Twips.h"
#include "toolkit/cColor.h"

#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colours a ticker starts with before anyone picks others: black text on white, and to-do boxes in the
// accent of the default window colour.
constexpr qint32 DefaultWindowColor = 16770790;

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QImage stripImage(const StripPicture& picture, int width)
{
    // A vertical day without entries leaves a strip of height 0, which no image file can hold: one blank row.
    // Beyond what the strip keeps of its drawing there is nothing to show.
    QImage image(std::clamp(width, 1, StripPicture::MaxImageSide),
        std::clamp(picture.ScaleHeight(), 1, StripPicture::MaxImageSide), QImage::Format_RGB32);
    image.fill(picture.BackColor);
    QPainter painter(&image);
    picture.paint(painter);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("dvagenda " DV_VERSION "\n", stdout);
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        write(stdout, agendaUsage());
        return 0;
    }
    // A terminal tool: measuring text needs a GUI platform, but not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    AgendaOptions options;
    QString error;
    if (!parseAgendaOptions(arguments, QDate::currentDate().toString(u"M/d/yyyy"_s), options, error)) {
        write(stderr, u"dvagenda: "_s + error + u'\n' + agendaUsage());
        return 2;
    }

    TickerState state;
    state.picText.Font = options.font();
    state.picText.ForeColor = Qt::black;
    state.picText.BackColor = Qt::white;
    cColor accent;
    accent.SetColor(DefaultWindowColor);
    const auto accentColor = qint32(accent.darken(0.5f));
    const bool vertical = options.mode == TickerMode::Vertical;
    if (vertical)
        state.picText.setWidth(Twips::fromPixels(options.width));

    ScheduleSource source;
    const ScheduleSource::LoadResult loaded = source.LoadSchedule();
    // The calendar files the ticker shows, and those of this run.
    QStringList calendarFiles
        = CalendarSource::splitFileList(SettingsStore::current().read(Setting::CalendarFiles));
    for (const QString& path : options.calendars) {
        if (!calendarFiles.contains(path))
            calendarFiles.append(path);
    }
    CalendarSource calendar;
    const QList<CalendarSource::Problem> skipped = calendar.load(calendarFiles);
    for (const CalendarSource::Problem& problem : skipped)
        write(stderr, u"dvagenda: calendar "_s + problem.path + u" is skipped: "_s + problem.reason + u'\n');
    source.setCalendar(&calendar);
    const DayEntries entries = source.BuildDayItems(options.date, options.filter);
    if (loaded == ScheduleSource::LoadResult::Unreadable) {
        // The ticker shows an empty day for now and reads the file again later; a tool run has no later.
        write(stderr,
            u"dvagenda: "_s + ScheduleSource::schedulePath()
                + u" cannot be read (malformed, or still being written); the day shows as empty\n"_s);
    }
    const int status = loaded == ScheduleSource::LoadResult::Unreadable || !skipped.isEmpty() ? 1 : 0;

    if (options.png.isEmpty()) {
        write(stdout,
            vertical ? AgendaOutput::vertical(entries)
                     : AgendaOutput::horizontal(StripDrawing::stripItems(entries, state.picText)));
        return status;
    }
    StripDrawing(state, options.mode, accentColor).DrawStrip(state.picText, entries);
    const int width = vertical ? options.width : state.picText.ScaleWidth();
    const QImage image = stripImage(state.picText, width);
    if (image.width() < width || image.height() < state.picText.ScaleHeight()) {
        write(stderr,
            u"dvagenda: the strip is %1 x %2 pixels; the picture holds its first %3 x %4\n"_s.arg(width)
                .arg(state.picText.ScaleHeight())
                .arg(image.width())
                .arg(image.height()));
    }
    if (!image.save(options.png, "PNG")) {
        write(stderr, u"dvagenda: cannot write "_s + options.png + u'\n');
        return 1;
    }
    return status;
}
