/*
 * Times the ticker's schedule path over a generated organizer export: loading 100,000 records, a
 * change of day on a day of exactly 50 entries with the strip drawn in both modes, and the query
 * alone over a day of 10,000 or 40,000 untimed entries. GeneratedExport is built once, on first
 * use; it points XDG_DATA_HOME and DAYVANE_REGISTRY into its temporary folder and then writes the
 * export to ScheduleSource::schedulePath(). The benchmarks that load the default schedule
 * therefore call generatedExport() before making a ScheduleSource.
 */
#include "shell/common/DataFolder.h"
#include "ticker/ScheduleSource.h"
#include "ticker/StripDrawing.h"
#include "ticker/TickerState.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RecordCount = 100000;
constexpr int BusyDayEntries = 50;
const QDate FirstDay(2004, 1, 1);
const QDate BusyDay(2005, 6, 15);

// An export of 100,000 records over three years in the organizer's layout. The busy day holds exactly
// 50 entries (untimed, timed and to-dos mixed); the others are spread over the remaining days.
class GeneratedExport {
public:
    GeneratedExport()
    {
        // Both variables are set before schedulePath() is asked where the export goes, at the end
        // of the constructor.
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        QFile hive(m_dir.path() + u"/registry.reg"_s);
        if (hive.open(QIODevice::WriteOnly))
            hive.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
                       "\"Int36\"=dword:00000000\r\n");
        hive.close();
        qputenv("DAYVANE_REGISTRY", hive.fileName().toLocal8Bit());

        // Three years from 2004-01-01, 2004 being a leap year: 366 + 365 + 365 = 1096 days.
        const int days = int(FirstDay.daysTo(FirstDay.addYears(3)));
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVMARQ>\r\n<SCHEDULE>\r\n";
        // About 190 bytes a record, reserved up front so the buffer does not keep growing.
        xml.reserve(RecordCount * 190);
        for (int i = 0; i < RecordCount; ++i) {
            // The first 50 records go on the busy day and the rest cycle over the days. A later
            // record that lands on the busy day moves to the next day: 2005-06-15 is day 531, so
            // record 531 goes to 6/16/2005. This keeps the busy day at exactly 50 entries.
            QDate day = i < BusyDayEntries ? BusyDay : FirstDay.addDays(i % days);
            if (i >= BusyDayEntries && day == BusyDay)
                day = day.addDays(1);
            xml += record(i, day.toString(u"M/d/yyyy"_s).toLatin1());
        }
        xml += "</SCHEDULE>\r\n</DVMARQ>\r\n";
        QFile file(ScheduleSource::schedulePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(xml);
    }

private:
    static QByteArray record(int i, const QByteArray& date)
    {
        // The types cycle so that half the records are events and a quarter each are to-dos and
        // untimed entries.
        const char* types[] = { "EVENT", "TODO", "UNTIMED", "EVENT" };
        const QByteArray type = types[i % 4];
        QByteArray r = "<RECORD><DATE>" + date + "</DATE><TYPE>" + type + "</TYPE>";
        if (type == "EVENT") {
            // Event hours run from 8 to 17, each ending at a quarter to the next hour.
            const QByteArray hour = QByteArray::number(8 + i % 10);
            r += "<STARTTIME>" + hour + ":00</STARTTIME><ENDTIME>" + hour + ":45</ENDTIME>";
        }
        r += "<DESCRIPTION>Entry " + QByteArray::number(i)
            + " with Smith $XX$ Sons, room $LL$4$RR$</DESCRIPTION>"
              "</RECORD>\r\n";
        return r;
    }

    QTemporaryDir m_dir;
};

GeneratedExport& generatedExport()
{
    static GeneratedExport data;
    return data;
}

constexpr qint32 AccentColor = 0x733000;

void prepare(TickerState& state)
{
    state.picText.Font = QFont(u"Microsoft Sans Serif"_s, 9);
    // 373 pixels at 15 twips a pixel: 5595.
    state.picText.setWidth(373 * 15.0);
}

void BM_LoadSchedule(benchmark::State& bench)
{
    // Called for its side effects: the environment and the export file must exist before the
    // source loads.
    generatedExport();
    ScheduleSource source;
    for (auto _ : bench)
        source.LoadSchedule();
    bench.counters["records"] = RecordCount;
}
BENCHMARK(BM_LoadSchedule)->Unit(benchmark::kMillisecond);

// A change of day: the query over the whole export, the entries measured, and the strip drawn.
void BM_ChangeOfDay(benchmark::State& bench)
{
    generatedExport();
    TickerState state;
    prepare(state);
    // Argument 1 draws horizontally, 0 vertically.
    const TickerMode mode = bench.range(0) != 0 ? TickerMode::Horizontal : TickerMode::Vertical;
    ScheduleSource source;
    source.LoadSchedule();
    const QString day = BusyDay.toString(u"M/d/yyyy"_s);
    for (auto _ : bench) {
        const DayEntries entries = source.BuildDayItems(day, TypeFilter::Both);
        StripDrawing(state, mode, AccentColor).DrawStrip(state.picText, entries);
    }
    // Reports how many records the last query kept for the day.
    bench.counters["entries"] = source.DayRecords().length();
}
BENCHMARK(BM_ChangeOfDay)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A day of many untimed entries, each holding the dashes that once ended an entry: the query alone.
void BM_VerticalUntimedDay(benchmark::State& bench)
{
    // A file of its own, loaded through loadFrom, so this benchmark does not depend on the
    // generated export.
    QTemporaryDir dir;
    const QString path = dir.path() + u"/DVMARQ.xml"_s;
    const int entries = int(bench.range(0));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVMARQ>\r\n<SCHEDULE>\r\n";
    for (int i = 0; i < entries; ++i)
        xml += "<RECORD><DATE>6/15/2005</DATE><TYPE>UNTIMED</TYPE><DESCRIPTION>Holiday " + QByteArray::number(i)
            + " --- bank $XX$ school</DESCRIPTION></RECORD>\r\n";
    xml += "</SCHEDULE>\r\n</DVMARQ>\r\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    file.close();

    ScheduleSource source;
    source.loadFrom(path);
    for (auto _ : bench)
        benchmark::DoNotOptimize(source.BuildDayItems(u"6/15/2005"_s, TypeFilter::Both));
    bench.counters["entries"] = entries;
}
BENCHMARK(BM_VerticalUntimedDay)->ArgName("entries")->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
