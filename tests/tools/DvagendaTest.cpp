/*
 * Runs the dvagenda tool on organizer day exports placed in a temporary data folder, and checks
 * its horizontal and vertical listings, exit codes and PNG pictures. Each listing line holds an
 * item text and, after the last tab, its drawn width in pixels. texts() and widths() split those
 * two apart, and the picture tests sum the widths to predict how wide the drawn strip should be.
 * Exports are either copied fixtures or records written inline, and the registry file is written
 * directly when a test needs the organizer's clock setting.
 */
#include "../support/TempEnvironment.h"
#include "../support/ToolRun.h"
#include "ticker/StripPicture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class DvagendaTest : public ::testing::Test {
protected:
    QString dataFolder() const { return m_env.dataHome() + u"/Quillmark/Dayvane Deluxe"_s; }

    // QFile::copy does not overwrite an existing file, so a test that installs more than one
    // export must remove the old one first.
    void installExport(const QString& fixture)
    {
        QDir().mkpath(dataFolder());
        ASSERT_TRUE(QFile::copy(testDataPath(u"schedule/"_s + fixture), dataFolder() + u"/DVMARQ.xml"_s));
    }

    // Truncate makes each call replace the previous export entirely, so one test can write several
    // exports in turn.
    void writeExport(const QByteArray& records)
    {
        QDir().mkpath(dataFolder());
        QFile file(dataFolder() + u"/DVMARQ.xml"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version=\"1.0\"?><DVMARQ><DAY>" + records + "</DAY></DVMARQ>");
    }

    // Runs with the inherited environment, without the TZ override used by the calendar tests.
    static ToolRun run(const QStringList& arguments) { return runTool(u"dvagenda"_s, arguments); }

    /** The item texts of a horizontal listing, widths left out; each width must be a positive number. */
    static QStringList texts(const QString& listing)
    {
        QStringList result;
        for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts)) {
            // The width after the last tab must parse as a positive integer, and the text before
            // it must be nonempty (tab > 0). A line with no tab gives tab = -1 and fails the
            // check.
            const qsizetype tab = line.lastIndexOf(u'\t');
            bool ok = false;
            EXPECT_GT(line.mid(tab + 1).toInt(&ok), 0) << line.toStdString();
            EXPECT_TRUE(ok && tab > 0) << line.toStdString();
            result.append(line.left(tab));
        }
        return result;
    }

    // Unlike texts(), this parses without checking: a line with no tab is parsed from its start,
    // and a failed parse counts as 0.
    static QList<int> widths(const QString& listing)
    {
        QList<int> result;
        for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
            result.append(line.mid(line.lastIndexOf(u'\t') + 1).toInt());
        return result;
    }

    TempEnvironment m_env;
};

TEST_F(DvagendaTest, ListsTheDayInDisplayOrder)
{
    installExport(u"day.xml"_s);
    const ToolRun horizontal = run({ u"--date"_s, u"3/7/2004"_s });
    EXPECT_EQ(horizontal.exitCode, 0);
    // Untimed Holiday comes first, then the timed entries, then the to-do and the remaining entry.
    // Dentist at 2:05 pm precedes Call A at 9:30 am, so timed entries are not sorted by start
    // time.
    EXPECT_EQ(texts(horizontal.outText()),
        (QStringList { u"Holiday  |  "_s, u"2:05 pm-3:00 pm  Dentist  |  "_s,
            u"9:30 am-10:30 am  Call A  |  B  |  "_s, u"Buy stamps  |  "_s, u"Fish && chips <b>  |  "_s }));

    // Filter 0 drops the to-do Buy stamps but keeps Fish && chips in the other block, so that
    // block holds more than to-dos.
    const ToolRun vertical = run({ u"--vertical"_s, u"--filter"_s, u"0"_s, u"--date"_s, u"3/7/2004"_s });
    EXPECT_EQ(vertical.exitCode, 0);
    EXPECT_EQ(vertical.outText(),
        u"untimed: Holiday\\r\\n\n"
        "timed: 2:05 pm-3:00 pm  Dentist---9:30 am-10:30 am  Call A  |  B---\n"
        "other: Fish && chips <b>---\n"_s);

    // Filter 1 leaves only the to-do.
    const ToolRun todos = run({ u"--filter"_s, u"1"_s, u"--date"_s, u"3/7/2004"_s });
    EXPECT_EQ(texts(todos.outText()), QStringList { u"Buy stamps  |  "_s });
}

TEST_F(DvagendaTest, ControlCharactersAreEscaped)
{
    // &#9; and &#13;&#10; put a tab and CR LF inside the description. The listing must show them
    // as \t and \r\n, and the backslash doubled, so each item stays on one line.
    writeExport("<RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE>"
                "<DESCRIPTION>back\\slash&#9;tab&#13;&#10;line</DESCRIPTION></RECORD>");
    const ToolRun result = run({ u"--date"_s, u"3/7/2004"_s });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(texts(result.outText()), QStringList { u"back\\\\slash\\ttab\\r\\nline  |  "_s });
}

TEST_F(DvagendaTest, ReadsTheClockAndTodayLikeTheTicker)
{
    // Writes today's date in the export's form, month/day/year without leading zeros. A run with
    // no --date must then pick it up as today.
    const QByteArray today = QDate::currentDate().toString(u"M/d/yyyy"_s).toLatin1();
    writeExport("<RECORD><DATE>" + today
        + "</DATE><TYPE>EVENT</TYPE><STARTTIME>14:05</STARTTIME>"
          "<ENDTIME>15:00</ENDTIME><DESCRIPTION>Dentist</DESCRIPTION></RECORD>");
    // The export's 14:05 prints as 2:05 pm while no clock setting is stored.
    EXPECT_EQ(texts(run({}).outText()), QStringList { u"2:05 pm-3:00 pm  Dentist  |  "_s });

    // Writing this registry value switches the same entry to the 24-hour form, 14:05-15:00.
    QFile hive(m_env.registryPath());
    ASSERT_TRUE(hive.open(QIODevice::WriteOnly));
    hive.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
               "\"Int36\"=dword:00000001\r\n");
    hive.close();
    EXPECT_EQ(texts(run({}).outText()), QStringList { u"14:05-15:00  Dentist  |  "_s });
}

TEST_F(DvagendaTest, FontSetsTheWidths)
{
    installExport(u"day.xml"_s);
    const QList<int> small
        = widths(run({ u"--date"_s, u"3/7/2004"_s, u"--font"_s, u"DejaVu Sans,8,1"_s }).outText());
    const QList<int> large
        = widths(run({ u"--date"_s, u"3/7/2004"_s, u"--font"_s, u"DejaVu Sans,16,3"_s }).outText());
    ASSERT_EQ(small.size(), 5);
    ASSERT_EQ(large.size(), 5);
    // A font of twice the size must widen every item by more than half. For example, a 100-pixel
    // item in the small font must exceed 150 pixels in the large one.
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(large[i], small[i] * 3 / 2) << i;
}

// A day of no entries in any case; only an export that is there but cannot be read is a failure, said on stderr.
TEST_F(DvagendaTest, UnreadableExportIsAnEmptyDay)
{
    // Three outcomes. malformed.xml fails with exit 1 and a message naming DVMARQ.xml. flat.xml
    // reads as a day with no entries, with exit 0 and no message. No file at all is also an empty
    // day.
    const struct {
        const char* fixture; // nullptr: no export at all
        int exitCode;
        bool complaint;
    } cases[] = { { "malformed.xml", 1, true }, { "flat.xml", 0, false }, { nullptr, 0, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "missing");
        // Removes the previous case's export: the copy below would fail onto an existing file, and
        // the missing case needs no file at all.
        QFile::remove(dataFolder() + u"/DVMARQ.xml"_s);
        if (c.fixture)
            installExport(QString::fromLatin1(c.fixture));
        const ToolRun horizontal = run({ u"--date"_s, u"3/7/2004"_s });
        EXPECT_EQ(horizontal.exitCode, c.exitCode);
        EXPECT_EQ(horizontal.outText(), QString());
        EXPECT_EQ(horizontal.errText().contains(u"DVMARQ.xml cannot be read"_s), c.complaint)
            << horizontal.err.toStdString();
        const ToolRun vertical = run({ u"--date"_s, u"3/7/2004"_s, u"--vertical"_s });
        EXPECT_EQ(vertical.exitCode, c.exitCode);
        // Even an empty day prints all three labelled lines in the vertical form.
        EXPECT_EQ(vertical.outText(), u"untimed: \ntimed: \nother: \n"_s);
    }
}

// Descriptions as the organizer should not write them, but might: nested far deeper than a call stack could
// follow, or holding a reference to U+0000.
TEST_F(DvagendaTest, OddDescriptionsAreShownWhole)
{
    // Each of the 200000 nesting levels adds one letter from a to z in turn, so level 27 adds 'b'.
    // The expected text is those letters run together, with the tags dropped.
    constexpr int Depth = 200000;
    QByteArray nested;
    QString nestedText;
    for (int i = 0; i < Depth; ++i) {
        nested += "<i>" + QByteArray(1, char('a' + i % 26));
        nestedText += QChar(u'a' + i % 26);
    }
    for (int i = 0; i < Depth; ++i)
        nested += "</i>";
    // The second row expects the references &#0; and &#x0; to vanish, leaving Milk and eggs!.
    const struct {
        const char* name;
        QByteArray description;
        QString text;
    } cases[] = {
        { "deeply nested", nested, nestedText },
        { "reference to U+0000", "Milk&#0; and eggs&#x0;!", u"Milk and eggs!"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second record follows the odd one, to check that reading goes on past it.
        writeExport("<RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>" + c.description
            + "</DESCRIPTION></RECORD><RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE>"
              "<DESCRIPTION>Next</DESCRIPTION></RECORD>");
        const ToolRun horizontal = run({ u"--date"_s, u"3/7/2004"_s });
        EXPECT_EQ(horizontal.exitCode, 0) << horizontal.err.toStdString();
        EXPECT_EQ(texts(horizontal.outText()), (QStringList { c.text + u"  |  "_s, u"Next  |  "_s }));
        const ToolRun vertical = run({ u"--date"_s, u"3/7/2004"_s, u"--vertical"_s });
        EXPECT_EQ(vertical.exitCode, 0);
        EXPECT_EQ(vertical.outText(), u"untimed: \ntimed: \nother: "_s + c.text + u"---Next---\n"_s);
    }
}

TEST_F(DvagendaTest, BadArgumentsShowUsage)
{
    // Each list must be refused with exit 2, no stdout and the usage text. The cases are: filter
    // 3, past the 0-2 used elsewhere; non-numeric filter; zero-padded, impossible or trailing-text
    // dates; width 0; a font missing its third comma-separated field or with a non-number or
    // out-of-range value; --png without a path; an unknown option; a bare date without --date.
    const QStringList cases[] = {
        { u"--filter"_s, u"3"_s },
        { u"--filter"_s, u"one"_s },
        { u"--date"_s, u"03/07/2004"_s },
        { u"--date"_s, u"2/30/2004"_s },
        { u"--date"_s, u"3/7/2004' or DATE!='"_s },
        { u"--width"_s, u"0"_s },
        { u"--font"_s, u"DejaVu Sans,9"_s },
        { u"--font"_s, u"DejaVu Sans,big,1"_s },
        { u"--font"_s, u"DejaVu Sans,9,99"_s },
        { u"--png"_s },
        { u"--horizontal"_s },
        { u"3/7/2004"_s },
    };
    // A valid export is in place, so each refusal can only come from the arguments.
    installExport(u"day.xml"_s);
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.outText(), QString());
        EXPECT_TRUE(result.errText().contains(u"usage: dvagenda"_s)) << result.err.toStdString();
    }
}

TEST_F(DvagendaTest, PngHoldsTheStripAsDrawn)
{
    installExport(u"day.xml"_s);
    const QString path = m_env.root() + u"/strip.png"_s;
    const QColor rule(0xE5, 0xE5, 0xE4);
    // Counts pixels exactly equal to the colour; anti-aliased pixels of a near colour are not
    // counted.
    const auto count = [](const QImage& image, const QColor& color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == color;
        return n;
    };

    const struct {
        const char* name;
        QStringList arguments;
        int width; // 0: as wide as the line
        bool rules;
    } cases[] = {
        { "horizontal", {}, 0, false },
        { "vertical", { u"--vertical"_s }, 373, true },
        { "narrow vertical", { u"--vertical"_s, u"--width"_s, u"200"_s }, 200, true },
    };
    // The horizontal picture's expected width is the sum of the listed item widths, allowed to
    // differ by up to 5 pixels.
    int line = 0;
    for (const int width : widths(run({ u"--date"_s, u"3/7/2004"_s }).outText()))
        line += width;
    ASSERT_GT(line, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        const ToolRun result = run(QStringList { u"--date"_s, u"3/7/2004"_s, u"--png"_s, path } + c.arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.outText(), QString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        if (c.width)
            EXPECT_EQ(image.width(), c.width);
        else
            EXPECT_NEAR(image.width(), line, 5);
        // Three rules of the timed block run across the column, one pixel high each.
        EXPECT_EQ(count(image, rule), c.rules ? 3 * (c.width - 24) : 0);
        // At least some white must appear, so the picture is not empty or all ink.
        EXPECT_GT(count(image, Qt::white), 0);
    }
}

// A line too wide for one picture is drawn as the ticker's first long-strip window: whole items from the
// first one, up to the width a picture can hold.
TEST_F(DvagendaTest, PngOfAVeryLongDayHoldsTheFirstWindow)
{
    // 300 to-dos with long descriptions, enough that their widths add up to at least 16384.
    QByteArray records;
    for (int i = 0; i < 300; ++i)
        records += "<RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>Entry " + QByteArray::number(i)
            + " of a very long day in the schedule</DESCRIPTION></RECORD>";
    writeExport(records);
    const QList<int> items = widths(run({ u"--date"_s, u"3/7/2004"_s }).outText());
    ASSERT_EQ(items.size(), 300);
    int line = 0;
    for (const int width : items)
        line += width;
    ASSERT_GE(line, 16384);

    const QString path = m_env.root() + u"/long.png"_s;
    EXPECT_EQ(run({ u"--date"_s, u"3/7/2004"_s, u"--png"_s, path }).exitCode, 0);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The window ends with the last whole item that fits.
    int window = 0;
    // The sum stops growing once it reaches 16383. The item that brings it to or past that value
    // is included, so the expected width is the first running sum at or above 16383, allowed to
    // differ by 3 pixels.
    for (const int width : items) {
        if (window >= 16383)
            break;
        window += width;
    }
    EXPECT_NEAR(image.width(), window, 3);
}

} // namespace

namespace {

// A description far too long for any picture: the picture holds what the strip keeps of it, and says so.
TEST_F(DvagendaTest, PngOfAGiantEntryIsCapped)
{
    // Appends word0, word1 and so on until the description passes 200000 bytes.
    QByteArray description;
    for (int i = 0; description.size() < 200000; ++i)
        description += "word" + QByteArray::number(i) + ' ';
    writeExport(
        "<RECORD><DATE>3/7/2004</DATE><TYPE>TODO</TYPE><DESCRIPTION>" + description + "</DESCRIPTION></RECORD>");
    const QString path = m_env.root() + u"/giant.png"_s;
    const struct {
        const char* name;
        QStringList arguments;
        QSize size; // 0: as the line or column needs
    } cases[] = {
        { "horizontal", {}, { StripPicture::MaxImageSide, 0 } },
        { "vertical", { u"--vertical"_s }, { 373, StripPicture::MaxImageSide } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        const ToolRun result = run(QStringList { u"--date"_s, u"3/7/2004"_s, u"--png"_s, path } + c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // stderr must say that the picture was cut short.
        EXPECT_TRUE(result.errText().contains(u"the picture holds its first"_s)) << result.err.toStdString();
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.size.width());
        if (c.size.height())
            EXPECT_EQ(image.height(), c.size.height());
        else
            EXPECT_LT(image.height(), 100);
        // Text from the start to the cap: ink in the first and the last column of each tenth.
        int inked = 0;
        // Splits the picture along its long side into ten bands: bands of width/10 for the
        // horizontal strip and bands of height/10 for the vertical column. inked counts the bands
        // that hold any non-white pixel.
        for (int part = 0; part < 10; ++part) {
            const QRect area = c.size.height()
                ? QRect(0, image.height() * part / 10, image.width(), image.height() / 10)
                : QRect(image.width() * part / 10, 0, image.width() / 10, image.height());
            bool ink = false;
            for (int y = area.top(); y <= area.bottom() && !ink; ++y)
                for (int x = area.left(); x <= area.right() && !ink; ++x)
                    ink = image.pixelColor(x, y) != Qt::white;
            inked += ink;
        }
        EXPECT_EQ(inked, 10);
    }
}

} // namespace
