/*
 * Tests reading and writing the ticker's marqsets.xml and its links to the registry appearance
 * values. The file has a fixed seven-line CRLF layout with a Latin-1 declaration. Markup, control
 * and non-Latin-1 characters go in as entities or references, and a file that fails to parse is
 * moved aside under a timestamped name and then reads as missing. CreateSettingsFile builds the
 * first file from registry values with defaults, storeFont writes the font back to the registry,
 * and ApplyRegistryAppearance lays registry values over current settings. The fixture empties the
 * Ticker key before each test; preset writes typed registry values, and stored reads one back raw
 * from a hive snapshot.
 */
#include "ticker/TickerSettingsFile.h"

#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "shell/registry/HiveFile.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// This sits beside the type it prints so that gtest finds it by argument-dependent lookup and
// shows whole settings on failure.
void PrintTo(const TickerSettings& s, std::ostream* os)
{
    *os << "{" << s.left << "," << s.top << "," << s.width << "," << s.height << " colours " << s.fontColor << ","
        << s.backColor << "," << s.winColor << " font '" << s.fontName.toStdString() << "' " << s.fontSize << " "
        << s.bold << s.italic << s.strikeout << s.underline << "}";
}

namespace TickerSettingsFile {
// It is declared inside TickerSettingsFile so that lookup from ReadStatus finds it.
void PrintTo(ReadStatus status, std::ostream* os)
{
    *os << (status == ReadStatus::Ok ? "Ok" : status == ReadStatus::Missing ? "Missing" : "Damaged");
}
} // namespace TickerSettingsFile

namespace {

const QByteArray Crlf = "\r\n";

/** The file with the given settings and font lines between the fixed ones. */
QByteArray fileWith(const QByteArray& settingsLine, const QByteArray& fontLine)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>" + Crlf + "<marqee>" + Crlf + settingsLine + Crlf
        + fontLine + Crlf + "</font>" + Crlf + "</settings>" + Crlf + "</marqee>" + Crlf;
}

/** A registry value as it is stored, to tell numbers from text. */
struct StoredValue {
    // None stays until a value is read. text is filled only for Sz values and number only for
    // DWORD values.
    quint32 type = RegValue::None;
    QString text;
    quint32 number = 0;
};

/** One registry value to put in place before a case: its type decides number or text. */
struct Preset {
    Setting setting;
    QVariant value;
    // This is a Registry type code. A DWORD type with a text value is used below to test numbers
    // given as text.
    int type;
};

class TickerSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { resetTickerKey(); }

    /** An empty Ticker key, as the organizer's installation leaves it; values are only written under it. */
    void resetTickerKey()
    {
        // Removing and then creating the key leaves it present with no values, so no case sees
        // another case's values.
        hive.update([](HiveFile& h, bool& changed) {
            h.removeKey(RegistryKeys::Ticker);
            h.createKey(RegistryKeys::Ticker);
            changed = true;
            return 0L;
        });
    }

    void preset(const std::vector<Preset>& values)
    {
        for (const Preset& p : values) {
            const SettingInfo& info = settingInfo(p.setting);
            // An ASSERT here ends only preset, not the calling test, which goes on with its
            // remaining checks.
            ASSERT_EQ(Registry::WriteRegistryValue(hive, info.key, info.name, p.value, p.type), 0);
        }
    }

    std::optional<StoredValue> stored(Setting setting)
    {
        const HiveStore::Snapshot snap = hive.read();
        // A missing hive or key reads the same as a missing value.
        const HiveKey* key = snap.hive ? snap.hive->key(settingInfo(setting).key) : nullptr;
        const RegValue* value = key ? key->value(settingInfo(setting).name) : nullptr;
        if (!value)
            return std::nullopt;
        return StoredValue { value->type, value->type == RegValue::Sz ? value->text() : QString(),
            value->isDword() ? value->dword() : 0 };
    }

    TempEnvironment env;
    // Each test's hive file sits under its own temporary environment. store is declared after
    // hive, which it reads and writes through.
    HiveStore hive { env.root() + u"/hive.reg"_s };
    SettingsStore store { hive };
};

} // namespace

TEST_F(TickerSettingsFileTest, FirstStartWritesTheRegistryAppearanceWithDefaults)
{
    struct Case {
        const char* name;
        std::vector<Preset> registry;
        QByteArray settingsLine;
        QByteArray fontLine;
        quint32 backGround2;
    };
    using Registry::REG_DWORD;
    using Registry::REG_SZ;
    // An empty key gives the defaults: colours 0, 16777215 and 16770790, and size 9 with no
    // styles. In the organizer case, style code 11 reads as bold and underline, and BackGround2
    // 123 becomes wincolor.
    const Case cases[] = {
        { "empty key", {},
            "<settings left=\"9600\" top=\"7200\" width=\"5595\" height=\"5000\" fontcolor=\"0\" "
            "backcolor=\"16777215\" wincolor=\"16770790\">",
            "<font name=\"Microsoft Sans Serif\" size=\"9\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
            "underline=\"False\">",
            16770790 },
        { "organizer values",
            { { Setting::TickerFontName, u"Arial"_s, REG_SZ }, { Setting::TickerFontSize, 12, REG_DWORD },
                { Setting::TickerFontStyle, 3 + 8, REG_DWORD }, { Setting::TickerFontColor, 255, REG_DWORD },
                { Setting::TickerBackGround, 65280, REG_DWORD }, { Setting::TickerBackGround2, 123, REG_DWORD } },
            "<settings left=\"9600\" top=\"7200\" width=\"5595\" height=\"5000\" fontcolor=\"255\" "
            "backcolor=\"65280\" wincolor=\"123\">",
            "<font name=\"Arial\" size=\"12\" bold=\"True\" italic=\"False\" strikeout=\"False\" "
            "underline=\"True\">",
            123 },
        // Values that are not numbers count as missing, as an empty read does.
        { "unusable values",
            { { Setting::TickerFontSize, u"big"_s, REG_SZ }, { Setting::TickerFontStyle, u"bold"_s, REG_SZ },
                { Setting::TickerFontColor, u"red"_s, REG_SZ },
                { Setting::TickerBackGround2, QString(), REG_SZ } },
            "<settings left=\"9600\" top=\"7200\" width=\"5595\" height=\"5000\" fontcolor=\"0\" "
            "backcolor=\"16777215\" wincolor=\"16770790\">",
            "<font name=\"Microsoft Sans Serif\" size=\"9\" bold=\"False\" italic=\"False\" strikeout=\"False\" "
            "underline=\"False\">",
            16770790 },
    };
    const QString path = TickerSettingsFile::path();
    // The file lives in the program's folder under the data home.
    EXPECT_EQ(path, env.dataHome() + u"/Quillmark/Dayvane Deluxe/marqsets.xml"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTickerKey();
        // Removing the file makes every case a first start.
        QFile::remove(path);
        preset(c.registry);

        const TickerSettings created = TickerSettingsFile::CreateSettingsFile(store, path, 9600, 7200, 5595, 5000);

        // The whole file is compared as std::string so that a failure prints both texts.
        EXPECT_EQ(readFile(path).toStdString(), fileWith(c.settingsLine, c.fontLine).toStdString());
        const TickerSettingsFile::ReadResult back = TickerSettingsFile::read(path);
        EXPECT_EQ(back.status, TickerSettingsFile::ReadStatus::Ok);
        // Reading the file back gives the same settings CreateSettingsFile returned.
        EXPECT_EQ(back.settings, created);
        const std::optional<StoredValue> winColor = stored(Setting::TickerBackGround2);
        ASSERT_TRUE(winColor);
        EXPECT_EQ(winColor->type, quint32(RegValue::Dword));
        // In every case wincolor ends up stored as a DWORD, even when the key was empty or held
        // empty text.
        EXPECT_EQ(winColor->number, c.backGround2);
    }
}

TEST_F(TickerSettingsFileTest, EveryValueReadsBackAsWritten)
{
    struct Case {
        const char* name;
        TickerSettings settings;
        QByteArray fontLine;
    };
    // Here &, <, > and " become entities.
    TickerSettings escaped;
    escaped.fontName = u"A&B <C> \"D\""_s;
    TickerSettings beyondLatin1;
    // Omega becomes &#937; and é stays as the single Latin-1 byte 0xE9. The emoji becomes one
    // reference to its code point, &#128512;, not two surrogate halves.
    beyondLatin1.fontName = u"\u03A9mega Caf\u00E9 \U0001F600"_s;
    beyondLatin1.fontSize = 9.75;
    TickerSettings lineBreaks;
    // Raw, these would read back as spaces (tab, line breaks) or as windows-1252 characters (U+0080).
    lineBreaks.fontName = u"Tab\tLine\r\nBreak\u0080"_s;
    lineBreaks.fontSize = 8.25;
    // Fields run in the order left, top, width, height, fontColor, backColor, winColor, fontName,
    // fontSize, bold, italic, strikeout, underline, as PrintTo prints them. These values hit both
    // ends of the 32-bit range and include negatives.
    TickerSettings extremes { -300, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 1, -1,
        std::numeric_limits<qint32>::min(), 0, u"Courier New"_s, 10.5, true, true, true, true };
    const Case cases[] = {
        { "markup characters", escaped,
            "<font name=\"A&amp;B &lt;C&gt; &quot;D&quot;\" size=\"9\" bold=\"False\" italic=\"False\" "
            "strikeout=\"False\" underline=\"False\">" },
        { "beyond Latin-1", beyondLatin1,
            "<font name=\"&#937;mega Caf\xE9 &#128512;\" size=\"9.75\" bold=\"False\" italic=\"False\" "
            "strikeout=\"False\" underline=\"False\">" },
        { "control characters", lineBreaks,
            "<font name=\"Tab&#9;Line&#13;&#10;Break&#128;\" size=\"8.25\" bold=\"False\" italic=\"False\" "
            "strikeout=\"False\" underline=\"False\">" },
        { "extremes", extremes,
            "<font name=\"Courier New\" size=\"10.5\" bold=\"True\" italic=\"True\" strikeout=\"True\" "
            "underline=\"True\">" },
    };
    const QString path = env.root() + u"/marqsets.xml"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means the write succeeded; a failure returns a message.
        ASSERT_EQ(TickerSettingsFile::write(path, c.settings), QString());
        const QByteArray bytes = readFile(path);
        // Splitting on '\n' leaves each line's '\r' in place, and index 3 is the font line.
        EXPECT_EQ(bytes.split('\n').value(3).toStdString(), (c.fontLine + '\r').toStdString());
        const TickerSettingsFile::ReadResult back = TickerSettingsFile::read(path);
        EXPECT_EQ(back.status, TickerSettingsFile::ReadStatus::Ok);
        EXPECT_EQ(back.settings, c.settings);
    }
}

TEST_F(TickerSettingsFileTest, PointSizeKeepsItsFractionInTheFileButNotInTheRegistry)
{
    struct Case {
        double size;
        const char* fileSize;
        quint32 registrySize;
    };
    // The registry takes a whole number: 9.75 gives 10 and 8.25 gives 8. Halves go to the even
    // side, so 9.5 and 10.5 both give 10.
    const Case cases[]
        = { { 9.75, "9.75", 10 }, { 10.5, "10.5", 10 }, { 9.5, "9.5", 10 }, { 8.25, "8.25", 8 }, { 9, "9", 9 } };
    const QString path = env.root() + u"/marqsets.xml"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        TickerSettings s;
        s.fontName = u"Tahoma"_s;
        s.fontSize = c.size;
        s.bold = true;
        s.italic = true;
        s.strikeout = true;
        s.fontColor = 255;

        // storeFont writes the registry values and write writes the file, both from the same
        // settings.
        TickerSettingsFile::storeFont(store, s);
        ASSERT_EQ(TickerSettingsFile::write(path, s), QString());

        EXPECT_TRUE(readFile(path).contains("size=\"" + QByteArray(c.fileSize) + '"'));
        EXPECT_EQ(TickerSettingsFile::read(path).settings.fontSize, c.size);
        const std::optional<StoredValue> size = stored(Setting::TickerFontSize);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->type, quint32(RegValue::Dword));
        EXPECT_EQ(size->number, c.registrySize);
        const std::optional<StoredValue> name = stored(Setting::TickerFontName);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->type, quint32(RegValue::Sz));
        EXPECT_EQ(name->text, u"Tahoma"_s);
        EXPECT_EQ(store.read(Setting::TickerFontStyle), u"23"_s); // bold and italic 7, strikeout 16
        // The colour is stored as its number.
        EXPECT_EQ(store.read(Setting::TickerFontColor), u"255"_s);
    }
}

TEST_F(TickerSettingsFileTest, SizeIsWrittenWithAPointAndReadWithPointOrComma)
{
    // QLocale() copies the current default so it can be restored right after compose. Only compose
    // then runs under the German locale, whose decimal separator is a comma.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TickerSettings s;
    s.fontSize = 9.75;
    const QByteArray composed = TickerSettingsFile::compose(s);
    QLocale::setDefault(saved);
    EXPECT_TRUE(composed.contains("size=\"9.75\"")) << composed.toStdString();

    struct Case {
        const char* text;
        double size;
    };
    // Reading accepts a comma, a point, a whole number and a leading space.
    const Case cases[] = { { "9,75", 9.75 }, { "9.75", 9.75 }, { "8", 8 }, { " 8,25", 8.25 } };
    const QString path = env.root() + u"/marqsets.xml"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Default settings write size="9", which each case swaps for its own text.
        writeFile(path,
            TickerSettingsFile::compose(TickerSettings())
                .replace("size=\"9\"", "size=\"" + QByteArray(c.text) + '"'));
        const TickerSettingsFile::ReadResult back = TickerSettingsFile::read(path);
        EXPECT_EQ(back.status, TickerSettingsFile::ReadStatus::Ok);
        EXPECT_EQ(back.settings.fontSize, c.size);
    }
}

TEST_F(TickerSettingsFileTest, DamagedFileIsKeptAsideAndThenMissing)
{
    TickerSettings s;
    s.fontName = u"Verdana"_s;
    const QByteArray good = TickerSettingsFile::compose(s);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case is one way a file can fail: cut off, an attribute or element gone, an unparseable
    // number or boolean, or a colour of 4294967296, just past 32 bits. The rest are a zero size,
    // no bytes at all, and text that is not XML.
    const Case cases[] = {
        { "truncated", good.left(good.indexOf("size=")) },
        { "missing attribute", QByteArray(good).replace(" wincolor=\"16770790\"", "") },
        { "missing font element", QByteArray(good).replace("<font", "<fnt").replace("</font>", "</fnt>") },
        { "missing settings element", QByteArray(good).replace("settings", "setting") },
        { "left not a number", QByteArray(good).replace("left=\"0\"", "left=\"abc\"") },
        { "colour too large", QByteArray(good).replace("fontcolor=\"0\"", "fontcolor=\"4294967296\"") },
        { "bold not a boolean", QByteArray(good).replace("bold=\"False\"", "bold=\"maybe\"") },
        { "size zero", QByteArray(good).replace("size=\"9\"", "size=\"0\"") },
        { "empty file", QByteArray() },
        { "not XML", QByteArray("marqsets\r\n") },
    };
    const QString path = env.root() + u"/marqsets.xml"_s;
    // No file at all reads as Missing, not Damaged.
    EXPECT_EQ(TickerSettingsFile::read(path).status, TickerSettingsFile::ReadStatus::Missing);
    const QDateTime start(QDate(2024, 1, 2), QTime(3, 4, 5));
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        // Giving each case its own second gives each kept copy its own name.
        const QDateTime now = start.addSecs(second++);

        const TickerSettingsFile::ReadResult result = TickerSettingsFile::read(path, now);

        EXPECT_EQ(result.status, TickerSettingsFile::ReadStatus::Damaged);
        // A damaged file yields default settings.
        EXPECT_EQ(result.settings, TickerSettings());
        EXPECT_EQ(result.keptAsidePath, path + u".damaged-"_s + now.toString(u"yyyyMMdd-hhmmss"_s));
        EXPECT_TRUE(QFileInfo::exists(result.keptAsidePath));
        EXPECT_EQ(readFile(result.keptAsidePath), c.bytes);
        // The damaged file is moved, not copied, so the next read finds nothing.
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(TickerSettingsFile::read(path).status, TickerSettingsFile::ReadStatus::Missing);
    }

    // A second damaged file in the same second does not replace the first one kept.
    writeFile(path, "second");
    const TickerSettingsFile::ReadResult again = TickerSettingsFile::read(path, start);
    // This is the same second as the first case, so the name gets "-2" and the first kept copy
    // keeps its bytes.
    EXPECT_EQ(again.keptAsidePath, path + u".damaged-20240102-030405-2"_s);
    EXPECT_EQ(readFile(again.keptAsidePath), QByteArray("second"));
    EXPECT_EQ(readFile(path + u".damaged-20240102-030405"_s), cases[0].bytes);
}

TEST_F(TickerSettingsFileTest, RegistryRefreshKeepsCurrentValuesForMissingOrNonNumericOnes)
{
    using Registry::REG_DWORD;
    using Registry::REG_SZ;
    // In every case below, position and size stay as current.
    const TickerSettings current { 100, 200, 3000, 4000, 1, 2, 3, u"Current Face"_s, 11, true, false, false,
        true };
    struct Case {
        const char* name;
        std::vector<Preset> registry;
        TickerSettings expected;
    };
    // In "all present", the DWORD type with text "4294967295" gives backColor -1, style 21 gives
    // italic and strikeout, and winColor 0 is taken even though it is zero. A style code of 70000
    // is passed over and the current style kept. Numbers written as text in Sz values are
    // accepted.
    const Case cases[] = {
        { "all present",
            { { Setting::TickerFontName, u"Arial"_s, REG_SZ }, { Setting::TickerFontSize, 14, REG_DWORD },
                { Setting::TickerFontStyle, 5 + 16, REG_DWORD }, { Setting::TickerFontColor, 255, REG_DWORD },
                { Setting::TickerBackGround, u"4294967295"_s, REG_DWORD },
                { Setting::TickerBackGround2, 0, REG_DWORD } },
            { 100, 200, 3000, 4000, 255, -1, 0, u"Arial"_s, 14, false, true, true, false } },
        { "all missing", {}, current },
        { "not numbers",
            { { Setting::TickerFontName, QString(), REG_SZ }, { Setting::TickerFontSize, u"large"_s, REG_SZ },
                { Setting::TickerFontStyle, u"bold"_s, REG_SZ }, { Setting::TickerFontColor, u"red"_s, REG_SZ },
                { Setting::TickerBackGround, u"0x"_s, REG_SZ }, { Setting::TickerBackGround2, u"1.5"_s, REG_SZ } },
            current },
        { "style code beyond 16 bits", { { Setting::TickerFontStyle, 70000, REG_DWORD } }, current },
        { "numbers as text",
            { { Setting::TickerFontSize, u"12"_s, REG_SZ }, { Setting::TickerFontColor, u"65280"_s, REG_SZ } },
            { 100, 200, 3000, 4000, 65280, 2, 3, u"Current Face"_s, 12, true, false, false, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTickerKey();
        preset(c.registry);
        EXPECT_EQ(TickerSettingsFile::ApplyRegistryAppearance(store, current), c.expected);
    }
}

TEST_F(TickerSettingsFileTest, WriteCreatesAMissingFolderAndReportsFailure)
{
    TickerSettings s;
    s.fontName = u"Verdana"_s;
    const QString path = env.root() + u"/not/yet/marqsets.xml"_s;
    ASSERT_FALSE(QFileInfo::exists(env.root() + u"/not"_s));
    // Missing folders on the path are created before the file is written.
    EXPECT_EQ(TickerSettingsFile::write(path, s), QString());
    EXPECT_EQ(readFile(path), TickerSettingsFile::compose(s));

    // A folder that cannot exist: a plain file stands in its way.
    writeFile(env.root() + u"/plain"_s, "x");
    const QString blocked = env.root() + u"/plain/marqsets.xml"_s;
    // The write fails with a message and leaves the blocking file untouched.
    EXPECT_NE(TickerSettingsFile::write(blocked, s), QString());
    EXPECT_EQ(readFile(env.root() + u"/plain"_s), QByteArray("x"));
}

TEST(TickerSettings, FontKeepsFaceSizeAndStyle)
{
    struct Case {
        QString face;
        double size;
        bool bold, italic, strikeout, underline;
    };
    const Case cases[] = {
        { u"No Such Face On This Machine"_s, 8.25, true, false, true, false },
        { u"Microsoft Sans Serif"_s, 9, false, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        TickerSettings s;
        s.fontName = c.face;
        s.fontSize = c.size;
        s.bold = c.bold;
        s.italic = c.italic;
        s.strikeout = c.strikeout;
        s.underline = c.underline;
        const QFont font = s.font();
        // A face this machine lacks still comes back as the family asked for, since QFont reports
        // the requested family.
        EXPECT_EQ(font.family(), c.face);
        EXPECT_EQ(font.pointSizeF(), c.size);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.strikeOut(), c.strikeout);
        EXPECT_EQ(font.underline(), c.underline);

        TickerSettings back;
        back.setFont(font);
        // setFont on a fresh TickerSettings gives back the same face, size and styles.
        EXPECT_EQ(back, s);
    }

    // A font sized in pixels has no point size to take.
    TickerSettings s;
    s.fontSize = 11;
    QFont pixels(u"Arial"_s);
    pixels.setPixelSize(20);
    // Qt reports -1 as the point size of a pixel-sized font, so setFont keeps the old 11 and takes
    // only the face.
    s.setFont(pixels);
    EXPECT_EQ(s.fontSize, 11.0);
    EXPECT_EQ(s.fontName, u"Arial"_s);
}
