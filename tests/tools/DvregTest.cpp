/*
 * Drives the dvreg command-line tool end to end, each test in a fresh TempEnvironment, and checks
 * its exit code, standard output and standard error. The exit codes seen throughout are 0 for
 * success, 1 when the operation fails, and 2 for bad usage or a bad value. The tests cover the
 * read, write, add, delete and export commands in one ordered script, imports that must change
 * nothing when any line fails, and an export-then-import round trip. They also cover a damaged
 * registry file, names the store refuses, a write that runs out of file space, and two writer
 * processes running at once.
 */
#include "../support/TempEnvironment.h"
#include "../support/TestFiles.h"
#include "../support/ToolRun.h"
#include "shell/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the built dvreg binary through runTool; the returned ToolRun holds the exit code and the
// captured out and err streams.
ToolRun dvreg(const QStringList& args)
{
    return runTool(u"dvreg"_s, args);
}

const QString Ticker = u"Software\\QUILLMARK\\Dayvane\\Ticker"_s;

} // namespace

// The steps share one store and run in order, so each relies on what the earlier ones left. The
// first write fails because the key has not been added yet, and the reads after the delete of
// Software\QUILLMARK find nothing.
TEST(DvregTest, CommandsInTurn)
{
    TempEnvironment env;
    // One tool run: its arguments, the expected exit code, the exact expected standard output, and
    // a fragment that standard error must contain.
    struct Step {
        QStringList args;
        int code;
        QByteArray out;
        const char* err; // part of the message, "" for none
    };
    // Value names match without regard to case, so fontname reads FontName. A missing value reads
    // as an empty line with status 0. A dword takes decimal or 0x hex, so 0x00FFE6E6 reads back as
    // 16770790, while 4294967296 (one past 2^32 - 1), 1.5 and the empty text fail with status 2.
    // An empty value name writes the default value, which export shows as @. A path under any root
    // other than HKEY_CURRENT_USER fails with status 1.
    const Step steps[] = {
        { { u"read"_s, Ticker, u"FontName"_s }, 0, "\n", "" },
        { { u"write"_s, Ticker, u"FontName"_s, u"sz"_s, u"Arial"_s }, 1, "",
            "does not exist; nothing was written" },
        { { u"add"_s, u"HKEY_CURRENT_USER\\"_s + Ticker }, 0, "", "" },
        { { u"write"_s, Ticker, u"FontName"_s, u"sz"_s, u"Arial Narrow"_s }, 0, "", "" },
        { { u"write"_s, u"hkcu\\"_s + Ticker, u"Update"_s, u"dword"_s, u"1"_s }, 0, "", "" },
        { { u"write"_s, Ticker, u"Colour"_s, u"DWORD"_s, u"0x00FFE6E6"_s }, 0, "", "" },
        { { u"write"_s, Ticker, u""_s, u"sz"_s, u"default"_s }, 0, "", "" },
        { { u"write"_s, Ticker, u"Update"_s, u"dword"_s, u"4294967296"_s }, 2, "", "not a 32-bit number" },
        { { u"write"_s, Ticker, u"Update"_s, u"dword"_s, u"1.5"_s }, 2, "", "not a 32-bit number" },
        { { u"write"_s, Ticker, u"Update"_s, u"qword"_s, u"1"_s }, 2, "", "usage:" },
        { { u"read"_s, u"HKEY_CURRENT_USER\\"_s + Ticker, u"fontname"_s }, 0, "Arial Narrow\n", "" },
        { { u"read"_s, Ticker, u"Update"_s }, 0, "1\n", "" },
        { { u"read"_s, Ticker, u"Colour"_s }, 0, "16770790\n", "" },
        { { u"read"_s, Ticker, u""_s }, 0, "default\n", "" },
        { { u"add"_s, Ticker + u"\\Line\nBreak"_s }, 1, "", "line break" },
        { { u"write"_s, Ticker, u"Line\nBreak"_s, u"sz"_s, u"x"_s }, 1, "", "line break" },
        { { u"write"_s, Ticker, u"Update"_s, u"dword"_s, u""_s }, 2, "", "\"\" is not a 32-bit number" },
        { { u"read"_s, u"HKLM\\Software"_s, u"x"_s }, 1, "", "outside HKEY_CURRENT_USER" },
        { { u"write"_s, u"HKEY_LOCAL_MACHINE\\Software"_s, u"x"_s, u"sz"_s, u"y"_s }, 1, "",
            "outside HKEY_CURRENT_USER" },
        { { u"add"_s, u"HKEY_USERS\\x"_s }, 1, "", "outside HKEY_CURRENT_USER" },
        { { u"export"_s, Ticker }, 0,
            "Windows Registry Editor Version "
            "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
            "\"FontName\"=\"Arial Narrow\"\r\n\"Update\"=dword:00000001\r\n\"Colour\"=dword:00ffe6e6\r\n"
            "@=\"default\"\r\n\r\n",
            "" },
        { { u"delete"_s, Ticker, u"Update"_s }, 0, "", "" },
        { { u"read"_s, Ticker, u"Update"_s }, 0, "\n", "" },
        { { u"delete"_s, Ticker, u"Update"_s }, 1, "", "no value \"Update\"" },
        { { u"delete"_s, u"HKCU"_s }, 1, "", "cannot be deleted" },
        { { u"delete"_s, u"Software\\QUILLMARK"_s }, 0, "", "" },
        { { u"read"_s, Ticker, u"FontName"_s }, 0, "\n", "" },
        { { u"delete"_s, u"Software\\QUILLMARK"_s }, 1, "", "does not exist" },
        { { u"export"_s, u"Software\\Nope"_s }, 1, "", "does not exist" },
        { {}, 2, "", "usage:" },
        { { u"bogus"_s }, 2, "", "usage:" },
        { { u"read"_s, Ticker }, 2, "", "usage:" },
        { { u"/S"_s }, 2, "", "usage:" },
    };
    for (const Step& s : steps) {
        // Labels any failure with the command line, since one test covers many runs.
        SCOPED_TRACE(s.args.join(u' ').toStdString());
        const ToolRun r = dvreg(s.args);
        EXPECT_EQ(r.exitCode, s.code);
        EXPECT_EQ(r.out.toStdString(), s.out.toStdString());
        // An empty err fragment means standard error must be wholly empty, not just free of some
        // text.
        if (*s.err)
            EXPECT_TRUE(r.err.contains(s.err)) << r.err.toStdString();
        else
            EXPECT_EQ(r.err.toStdString(), "");
    }
}

// First imports two good files, one with /S and one encoded in UTF-16. It then checks that a file
// failing at any line leaves the registry file byte for byte as it was, both for the reporting
// import and for silent /s. The tool takes /S and /s alike.
TEST(DvregTest, ImportsAllOrNothing)
{
    TempEnvironment env;
    const ToolRun silent = dvreg({ u"/S"_s, testDataPath(u"reg/types.reg"_s) });
    EXPECT_EQ(silent.exitCode, 0);
    EXPECT_TRUE(silent.out.isEmpty() && silent.err.isEmpty());
    EXPECT_EQ(dvreg({ u"import"_s, testDataPath(u"reg/utf16.reg"_s) }).exitCode, 0);
    EXPECT_EQ(dvreg({ u"read"_s, Ticker, u"Colour"_s }).out, "16770790\n");
    // The UTF-16 file's non-ASCII text comes back on standard output encoded as UTF-8.
    EXPECT_EQ(dvreg({ u"read"_s, u"Software\\QUILLMARK\\Dayvane\\Note"_s, u"HeaderFontName"_s }).out,
        "Caf\xC3\xA9 \xE2\x82\xAC\n");
    // A snapshot of the store after the good imports; every failing import below must leave it
    // unchanged.
    const QByteArray before = readFile(env.registryPath());

    struct Case {
        const char* what;
        QByteArray text;
        const char* message;
    };
    const Case cases[] = {
        { "error after good lines",
            "Windows Registry Editor Version "
            "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"
            "\"FontName\"=\"Changed\"\r\n\"Update\"=dword:zz\r\n",
            "bad.reg:5: dword" },
        { "a key of another root",
            "Windows Registry Editor Version 5.00\r\n[-HKEY_CURRENT_USER\\Software]\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\X]\r\n",
            "bad.reg:3: only keys under HKEY_CURRENT_USER" },
        { "not a registry file", "hello\n", "bad.reg:1: not a registry file" },
    };
    const QString bad = env.root() + u"/bad.reg"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(bad, c.text);
        const ToolRun loud = dvreg({ u"import"_s, bad });
        EXPECT_EQ(loud.exitCode, 1);
        EXPECT_TRUE(loud.err.contains(c.message)) << loud.err.toStdString();
        // Silent mode prints nothing, not even the error, but still reports the failure through
        // its exit code.
        const ToolRun quiet = dvreg({ u"/s"_s, bad });
        EXPECT_NE(quiet.exitCode, 0);
        EXPECT_TRUE(quiet.out.isEmpty() && quiet.err.isEmpty());
        EXPECT_EQ(readFile(env.registryPath()), before);
    }
    // A missing file in silent mode fails too, and also writes nothing to standard error.
    const ToolRun missing = dvreg({ u"/S"_s, env.root() + u"/missing.reg"_s });
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.isEmpty());
}

// Fills one store from three test files and an empty key, then exports all of it. It imports that
// export into a second fresh store and expects an identical export. The inner block ends the first
// environment before the second one is made.
TEST(DvregTest, ImportOfAnExportReproducesTheStore)
{
    QByteArray exported;
    {
        TempEnvironment env;
        for (const QString& f : { u"types.reg"_s, u"utf16.reg"_s, u"regedit4.reg"_s })
            ASSERT_EQ(dvreg({ u"/S"_s, testDataPath(u"reg/"_s + f) }).exitCode, 0);
        // A key with no values, to show that an empty key survives export and import.
        ASSERT_EQ(dvreg({ u"add"_s, u"Software\\Empty\\Leaf"_s }).exitCode, 0);
        // With no key given, export writes the whole store.
        const ToolRun r = dvreg({ u"export"_s });
        ASSERT_EQ(r.exitCode, 0);
        exported = r.out;
    }
    TempEnvironment env;
    const QString file = env.root() + u"/export.reg"_s;
    writeFile(file, exported);
    ASSERT_EQ(dvreg({ u"import"_s, file }).exitCode, 0);
    EXPECT_EQ(dvreg({ u"export"_s }).out.toStdString(), exported.toStdString());
    // Quotes and backslashes in a string survive the round trip, and a multi-string value is
    // exported in hex(7) form.
    EXPECT_EQ(dvreg({ u"read"_s, Ticker, u"Quote"_s }).out, "say \"hi\" C:\\dir\n");
    EXPECT_TRUE(exported.contains("\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"));
    EXPECT_TRUE(exported.contains("[HKEY_CURRENT_USER\\Software\\Empty\\Leaf]\r\n"));
}

TEST(DvregTest, ADamagedHiveIsReportedReadAroundAndRepairedOnChange)
{
    TempEnvironment env;
    const QByteArray damaged = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n"
                               "\"X\"=hex:0g\r\n\"Y\"=\"kept\"\r\n";
    const QByteArray where = (env.registryPath() + u":4:"_s).toLocal8Bit();
    struct Case {
        QStringList args;
        QByteArray out;
        bool changes;
    };
    const Case cases[] = {
        { { u"read"_s, u"Software\\A"_s, u"Y"_s }, "kept\n", false },
        { { u"read"_s, u"Software\\A"_s, u"X"_s }, "\n", false },
        { { u"export"_s, u"Software\\A"_s },
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\A]\r\n\"Y\"=\"kept\"\r\n\r\n",
            false },
        { { u"write"_s, u"Software\\A"_s, u"Z"_s, u"sz"_s, u"1"_s }, "", true },
        { { u"add"_s, u"Software\\B"_s }, "", true },
        { { u"delete"_s, u"Software\\A"_s, u"Y"_s }, "", true },
        { { u"import"_s, testDataPath(u"reg/types.reg"_s) }, "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Rebuilds the folder, so a copy kept by the previous case cannot count for this one.
        QDir(env.root()).removeRecursively();
        QDir().mkpath(env.root());
        writeFile(env.registryPath(), damaged);
        const ToolRun r = dvreg(c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out.toStdString(), c.out.toStdString());
        EXPECT_TRUE(r.err.contains("warning: " + where)) << r.err.toStdString();
        const QStringList kept = QDir(env.root()).entryList({ u"registry.reg.damaged-*"_s }, QDir::Files);
        if (!c.changes) {
            EXPECT_EQ(readFile(env.registryPath()), damaged);
            EXPECT_TRUE(kept.isEmpty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readFile(env.root() + u'/' + kept.first()), damaged);
        EXPECT_TRUE(r.err.contains(kept.first().toLocal8Bit())) << r.err.toStdString();
        const ToolRun after = dvreg({ u"read"_s, u"Software\\A"_s, u"Y"_s });
        EXPECT_EQ(after.err.toStdString(), ""); // repaired
        // After the delete case Y is gone, so the read gives an empty line.
        EXPECT_EQ(after.out, c.args.first() == u"delete"_s ? "\n" : "kept\n");
    }
}

// Refuses, with status 1, names holding control characters, paths deeper than 512 levels and names
// longer than 255 characters. A .reg file holding such a name fails on its own line and leaves the
// stored value alone.
TEST(DvregTest, RefusesNamesTheHiveCannotKeep)
{
    TempEnvironment env;
    ASSERT_EQ(dvreg({ u"add"_s, u"Software\\X"_s }).exitCode, 0);
    ASSERT_EQ(dvreg({ u"write"_s, u"Software\\X"_s, u"v"_s, u"sz"_s, u"keep"_s }).exitCode, 0);
    const QString ctl(QChar(1));
    // Software plus 512 "\k" steps makes 513 levels, one over the limit. Dropping the last two
    // characters removes one step and leaves the 512 levels the final add accepts.
    QString deep = u"Software"_s;
    for (int i = 0; i < 512; ++i)
        deep += u"\\k"_s;
    struct Step {
        QStringList args;
        const char* err;
    };
    const Step steps[] = {
        { { u"delete"_s, ctl }, "control character U+0001" },
        { { u"delete"_s, u"HKCU\\"_s + ctl }, "control character U+0001" },
        { { u"delete"_s, u"Software\\X"_s, u"v"_s + QChar(0x1f) }, "control character U+001F" },
        { { u"add"_s, u"Software\\X\\"_s + ctl }, "control character U+0001" },
        { { u"write"_s, u"Software\\X"_s, u"v"_s + QChar(0x7f), u"sz"_s, u"x"_s }, "control character U+007F" },
        { { u"add"_s, deep }, "at most 512 levels" },
        { { u"add"_s, u"Software\\"_s + QString(256, u'n') }, "at most 255" },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.args.join(u' ').toStdString());
        const ToolRun r = dvreg(s.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(s.err)) << r.err.toStdString();
    }
    const QString file = env.root() + u"/ctl.reg"_s;
    // The key named in this deletion line is the single control character U+0001.
    writeFile(file, "Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_CURRENT_USER\\\x01]\r\n");
    const ToolRun import = dvreg({ u"import"_s, file });
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_TRUE(import.err.contains("ctl.reg:3: a key or value name cannot hold the control character U+0001"))
        << import.err.toStdString();
    // The import failed as a whole, so the value written earlier is still there.
    EXPECT_EQ(dvreg({ u"read"_s, u"Software\\X"_s, u"v"_s }).out, "keep\n");
    EXPECT_EQ(dvreg({ u"add"_s, deep.left(deep.size() - 2) }).exitCode, 0); // 512 levels are fine
}

// Each command runs under a shell with a zero file-size limit, so any write to the store fails.
// The error must say "cannot write" with the system text for EFBIG and contain no "(error" text.
// The store must stay as it was.
TEST(DvregTest, AFailedWriteSaysWhy)
{
    TempEnvironment env;
    ASSERT_EQ(dvreg({ u"add"_s, Ticker }).exitCode, 0);
    const QByteArray before = readFile(env.registryPath());
    // No file may grow (this also holds for root, unlike a read-only folder); the signal is ignored so
    // that the write fails with its reason instead of ending the process.
    const QString limited = u"ulimit -f 0; trap '' XFSZ; exec \"$0\" \"$@\""_s;
    const QStringList commands[] = {
        { u"add"_s, Ticker + u"\\Sub"_s },
        { u"write"_s, Ticker, u"FontName"_s, u"sz"_s, u"Arial"_s },
        { u"write"_s, Ticker, u"Update"_s, u"dword"_s, u"1"_s },
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess p;
        // In the shell, $0 is the dvreg binary and $@ the command arguments. exec replaces the
        // shell with the tool, which inherits the limit and the ignored signal.
        p.start(u"/bin/sh"_s, QStringList { u"-c"_s, limited, binaryPath(u"dvreg"_s) } + args);
        ASSERT_TRUE(p.waitForFinished(30000));
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(err.contains("cannot write") && err.contains(std::strerror(EFBIG))) << err.toStdString();
        EXPECT_FALSE(err.contains("(error")) << err.toStdString();
        EXPECT_EQ(readFile(env.registryPath()), before);
    }
    // After the failed writes the folder holds only the store and its lock file.
    EXPECT_EQ(
        QDir(env.root()).entryList(QDir::Files), (QStringList { u"registry.reg"_s, u"registry.reg.lock"_s }));
}

// Two shells write the same key at once. After both finish, every value each one wrote must be
// present, which needs each run's read-modify-write of the store to keep out the other's.
TEST(DvregTest, TwoProcessesWritingTheSameHiveLoseNothing)
{
    TempEnvironment env;
    ASSERT_EQ(dvreg({ u"add"_s, Ticker }).exitCode, 0);
    // 60 passes of two writes for each of two writers makes 240 tool runs, hence the long timeouts
    // below.
    constexpr int Writes = 60;
    // Each shell loop runs the real tool once per write, so the two writers are separate processes
    // whose read-modify-write cycles interleave.
    const QString loop = u"for i in $(seq 1 %1); do \"$0\" write \"$1\" \"$2$i\" dword \"$i\" || exit 1; "
                         "\"$0\" write \"$1\" \"$2Text\" sz \"$i\" || exit 1; done"_s.arg(Writes);
    QProcess a;
    QProcess b;
    // In the loop $0 is the tool, $1 the key and $2 the writer's prefix. Writer A makes A1 to A60
    // holding 1 to 60 and rewrites AText on every pass. Any failed run ends the loop with status
    // 1.
    a.start(u"/bin/sh"_s, { u"-c"_s, loop, binaryPath(u"dvreg"_s), Ticker, u"A"_s });
    b.start(u"/bin/sh"_s, { u"-c"_s, loop, binaryPath(u"dvreg"_s), Ticker, u"B"_s });
    ASSERT_TRUE(a.waitForFinished(240000));
    ASSERT_TRUE(b.waitForFinished(240000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    int missing = 0;
    for (const QString& writer : { u"A"_s, u"B"_s }) {
        for (int i = 1; i <= Writes; ++i) {
            // Reads back through the library's Registry API rather than through the tool.
            if (Registry::ReadRegistryValue(Ticker, writer + QString::number(i)) != QString::number(i))
                ++missing;
        }
        // The text value holds the last pass's number, 60.
        EXPECT_EQ(Registry::ReadRegistryValue(Ticker, writer + u"Text"_s), QString::number(Writes));
    }
    EXPECT_EQ(missing, 0);
}
