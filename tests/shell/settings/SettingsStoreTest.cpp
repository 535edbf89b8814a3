/*
 * Tests SettingsStore over a HiveStore opened on a temporary hive holding only the Ticker and
 * Settings keys. Reads fall back to the setting's default from settingInfo when nothing usable is
 * stored. Writes store text or a dword and return 0 when they land. The changed signal fires only
 * for writes that landed. SetUp must write the hive file before the HiveStore and SettingsStore
 * are made on it.
 */
#include "shell/settings/SettingsStore.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hive's directory may not exist yet, and the file below cannot be opened for writing
        // without it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(env.registryPath()).absolutePath()));
        organizerKeys();
        hive = std::make_unique<HiveStore>(env.registryPath());
        store = std::make_unique<SettingsStore>(*hive);
    }

    /** The organizer's Ticker and Settings keys with the given value lines under Settings. */
    void organizerKeys(const QByteArray& settingsValues = {})
    {
        QFile file(env.registryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n"
            + settingsValues + "\r\n");
    }

    QByteArray hiveBytes() const
    {
        QFile file(env.registryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempEnvironment env;
    // store is declared after hive, so it is destroyed first.
    std::unique_ptr<HiveStore> hive;
    std::unique_ptr<SettingsStore> store;
};

TEST_F(SettingsStoreTest, AFlagReadsItsTextOrElseItsDefault)
{
    struct Case {
        const char* stored; // nullptr: never written
        bool gradient;
    };
    // The cases run in order on one store, so each stored text replaces the last. "maybe" and ""
    // fall back to the default true because neither reads as a flag.
    const Case cases[] = { { nullptr, true }, { "False", false }, { " false ", false }, { "TRUE", true },
        { "0", false }, { "maybe", true }, { "", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored)
            store->write(Setting::Gradient, QString::fromLatin1(c.stored));
        EXPECT_EQ(store->flag(Setting::Gradient), c.gradient);
    }
}

TEST_F(SettingsStoreTest, ANumberReadsItsTextOrElseItsDefault)
{
    struct Case {
        Setting setting;
        const char* stored; // nullptr: never written
        std::optional<qint64> number;
    };
    // DateOrder has no default and reads nullopt until written. Its stored value keeps the full
    // unsigned dword range as a qint64.
    const Case cases[] = {
        { Setting::Transparency, nullptr, 255 },
        { Setting::Transparency, " 204 ", 204 },
        { Setting::Transparency, "opaque", 255 },
        { Setting::DateOrder, nullptr, std::nullopt }, // no default: the caller decides
        { Setting::DateOrder, "3", 3 },
        { Setting::DateOrder, "4294967295", 4294967295LL },
        { Setting::TickerFontSize, nullptr, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settingInfo(c.setting).name.toStdString() + " " + (c.stored ? c.stored : "missing"));
        if (c.stored) {
            ASSERT_EQ(store->write(c.setting, QString::fromLatin1(c.stored)), 0);
        }
        EXPECT_EQ(store->number(c.setting), c.number);
    }
}

TEST_F(SettingsStoreTest, TextReadsTheDefaultWhenNothingIsStored)
{
    EXPECT_EQ(store->text(Setting::TickerFontName), u"Microsoft Sans Serif"_s);
    ASSERT_EQ(store->write(Setting::TickerFontName, u"Tahoma"_s), 0);
    EXPECT_EQ(store->text(Setting::TickerFontName), u"Tahoma"_s);
}

// Flags, counts and transparency are stored as quoted text such as "False" and "204", while
// DateOrder is stored as a dword named Int35.
TEST_F(SettingsStoreTest, TypedWritesStoreTheTextsTheProgramAlwaysStored)
{
    store->write(Setting::Gradient, false);
    store->write(Setting::HeaderGradient, true);
    store->write(Setting::NoteCount, 0);
    store->write(Setting::Transparency, 204);
    ASSERT_EQ(store->write(Setting::DateOrder, 1), 0);
    const QByteArray bytes = hiveBytes();
    for (const QByteArray& line : { QByteArray("\"Gradient\"=\"False\"\r\n"),
             QByteArray("\"HeaderGradient\"=\"True\"\r\n"), QByteArray("\"NoteCount\"=\"0\"\r\n"),
             QByteArray("\"Transparency\"=\"204\"\r\n"), QByteArray("\"Int35\"=dword:00000001\r\n") }) {
        EXPECT_TRUE(bytes.contains(line)) << line.constData();
    }
}

TEST_F(SettingsStoreTest, TheDefaultsAreStoredAsBefore)
{
    struct Case {
        Setting setting;
        SettingInfo::Kind kind;
        QString stored;
    };
    // Defaults are kept as the texts that would be stored, so a Number default such as 16770790 is
    // text too. An empty text stands for no default.
    const Case cases[] = {
        { Setting::NotesVisible, SettingInfo::Kind::Flag, u"True"_s },
        { Setting::Gradient, SettingInfo::Kind::Flag, u"True"_s },
        { Setting::OnTop, SettingInfo::Kind::Number, u"1"_s },
        { Setting::TickerBackGround2, SettingInfo::Kind::Number, u"16770790"_s },
        { Setting::NoteDescFontName, SettingInfo::Kind::Text, u"Arial"_s },
        { Setting::CalendarFiles, SettingInfo::Kind::Text, QString() },
        { Setting::TickerLaunch, SettingInfo::Kind::Number, QString() },
    };
    for (const Case& c : cases) {
        const SettingInfo& info = settingInfo(c.setting);
        SCOPED_TRACE(info.name.toStdString());
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(info.defaultValue, c.stored);
    }
}

TEST_F(SettingsStoreTest, AWriteThatLandedIsAnnouncedWithItsSetting)
{
    std::vector<Setting> announced;
    // The lambda records into announced by reference, so the expected list is the signal's order
    // of emission.
    QObject::connect(store.get(), &SettingsStore::changed, [&](Setting setting) { announced.push_back(setting); });
    store->write(Setting::Gradient, true);
    ASSERT_EQ(store->write(Setting::TickerVert, 1), 0);
    // The Note key does not exist: the organizer's value is not written, and nothing is announced.
    EXPECT_NE(store->write(Setting::NoteUpdate, 0), 0);
    EXPECT_EQ(announced, (std::vector<Setting> { Setting::Gradient, Setting::TickerVert }));
}

} // namespace
