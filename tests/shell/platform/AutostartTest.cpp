/*
 * Tests Autostart, which writes, reads and removes a desktop entry file in the user's autostart
 * folder so the program starts at login. The folder comes from XDG_CONFIG_HOME, or else
 * HOME/.config. enable() and disable() return an empty string on success and an error message
 * otherwise. isEnabled() reads the entry back and treats Hidden=true as off.
 */
#include "shell/platform/Autostart.h"

#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class AutostartTest : public ::testing::Test {
protected:
    // The entry's path when XDG_CONFIG_HOME is the root's config folder. Tests that do not set
    // that variable rely on it already pointing there.
    QString entry() const { return m_env.root() + u"/config/autostart/dayvane-companion.desktop"_s; }

    TempEnvironment m_env;
};

TEST_F(AutostartTest, TheEntryLiesInTheConfigFoldersAutostartFolder)
{
    // HOME is set first so the cases without a usable XDG_CONFIG_HOME have a known fallback.
    m_env.set("HOME", m_env.root() + u"/home"_s);
    const QString homeEntry = m_env.root() + u"/home/.config/autostart/dayvane-companion.desktop"_s;
    const struct {
        const char* name;
        QString configHome;
        QString expected;
    } cases[] = {
        { "set", m_env.root() + u"/config"_s, entry() },
        { "trailing separator", m_env.root() + u"/config/"_s, entry() },
        { "empty means ~/.config", QString(), homeEntry },
        { "relative is ignored", u"config"_s, homeEntry },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_env.set("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(Autostart::entryPath(), c.expected);
    }
}

TEST_F(AutostartTest, EnableWritesAnEntryThatStartsTheProgramAndDisableRemovesIt)
{
    // A fresh environment has no entry, and disabling in that state counts as success, not an
    // error.
    EXPECT_FALSE(Autostart::isEnabled());
    EXPECT_EQ(Autostart::disable(), QString()) << "nothing to remove is no failure";

    ASSERT_EQ(Autostart::enable(u"/usr/bin/dayvane-companion"_s), QString());
    EXPECT_TRUE(Autostart::isEnabled());
    // The full file text is fixed. Exec carries the path given to enable(), unquoted because the
    // path holds no special characters.
    EXPECT_EQ(readFile(entry()),
        QByteArray("[Desktop Entry]\nType=Application\nName=Dayvane Companion\n"
                   "Comment=Schedule ticker and sticky notes, started at login\n"
                   "Exec=/usr/bin/dayvane-companion\nIcon=dayvane-companion\nTerminal=false\n"
                   "StartupNotify=false\n"));
    // Enabling again replaces the entry, so a moved program starts from its new place.
    ASSERT_EQ(Autostart::enable(u"/opt/dayvane/dayvane-companion"_s), QString());
    EXPECT_TRUE(readFile(entry()).contains("\nExec=/opt/dayvane/dayvane-companion\n"));

    ASSERT_EQ(Autostart::disable(), QString());
    EXPECT_FALSE(QFileInfo::exists(entry()));
    EXPECT_FALSE(Autostart::isEnabled());
}

TEST_F(AutostartTest, ExecQuotesAndEscapesThePath)
{
    // Paths with a space or with a dollar sign, double quote, backtick or backslash are quoted.
    // Inside quotes those four characters get a backslash, and the entry's own string escaping
    // then doubles every backslash: a dollar sign is preceded by two backslashes, and a backslash
    // becomes four. A percent sign is doubled, and non-ASCII characters are written as UTF-8.
    const struct {
        QString program;
        QByteArray exec;
    } cases[] = {
        { u"/usr/bin/dayvane-companion"_s, "Exec=/usr/bin/dayvane-companion" },
        { u"/home/ann/My Programs/dayvane-companion"_s, "Exec=\"/home/ann/My Programs/dayvane-companion\"" },
        { u"/opt/a$b/c\"d`e"_s, "Exec=\"/opt/a\\\\$b/c\\\\\"d\\\\`e\"" },
        { u"/opt/back\\slash/x"_s, "Exec=\"/opt/back\\\\\\\\slash/x\"" },
        { u"/opt/100%/x"_s, "Exec=/opt/100%%/x" },
        { u"/opt/Köln/x"_s, "Exec=/opt/K\xC3\xB6ln/x" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        // Matching with the surrounding newlines proves Exec is a whole line with nothing before
        // or after the value.
        EXPECT_TRUE(Autostart::entryText(c.program).contains("\n" + c.exec + "\n"));
    }
}

TEST_F(AutostartTest, TheWrittenEntryPassesTheDesktopEntryValidator)
{
    // The test needs desktop-file-validate on PATH and fails, rather than skips, when the tool is
    // missing.
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is needed";
    // The second path needs quoting and escaping, so the validator also checks the escaped form.
    for (const QString& program : { u"/usr/bin/dayvane-companion"_s, u"/opt/a b/c$d\\e"_s }) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_EQ(Autostart::enable(program), QString());
        QProcess process;
        process.start(validator, { entry() });
        // Waits up to 30 seconds. Exit code 0 means the entry validated; otherwise the validator's
        // output is printed.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
}

TEST_F(AutostartTest, AHiddenEntryIsSwitchedOff)
{
    // The autostart folder is made by hand, since the entries below are written directly rather
    // than by enable().
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entry()).absolutePath()));
    const struct {
        QByteArray text;
        bool enabled;
    } cases[] = {
        { "[Desktop Entry]\nType=Application\nExec=x\n", true },
        { "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n", false },
        { "[Desktop Entry]\nHidden = true\nExec=x\n", false },
        { "[Desktop Entry]\nHidden=false\nExec=x\n", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        writeFile(entry(), c.text);
        EXPECT_EQ(Autostart::isEnabled(), c.enabled);
    }
}

TEST_F(AutostartTest, FailuresSayWhatAndLeaveNoEntry)
{
    // A relative path and a path with a line break are both refused with a message before any file
    // is written.
    EXPECT_NE(Autostart::enable(u"dayvane-companion"_s), QString()) << "a relative path";
    EXPECT_NE(Autostart::enable(u"/opt/line\nbreak"_s), QString());
    EXPECT_FALSE(QFileInfo::exists(entry()));

    // The config folder is a file: no folder can be made below it.
    writeFile(m_env.root() + u"/config"_s, "not a folder");
    // With the config folder being a plain file, no autostart folder can be made, and the returned
    // message names the autostart folder.
    const QString error = Autostart::enable(u"/usr/bin/dayvane-companion"_s);
    EXPECT_TRUE(error.contains(u"autostart"_s)) << error.toStdString();
    EXPECT_FALSE(Autostart::isEnabled());
}

} // namespace
