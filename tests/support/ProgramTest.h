#pragma once

#include "TempEnvironment.h"
#include "XDesktop.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

/** The ground of a whole-program test: the virtual desktop to run on, private stores with a private runtime
 *  folder, a program folder that holds the installed defaults and no organizer, and the processes the test
 *  started, which are killed when it ends. */
class ProgramTest : public ::testing::Test {
protected:
    /** How long anything the program does in reaction (to a flag, a click, a key) may take, in ms. */
    static constexpr int Patience = 5000;
    /** How long the program may take to come up: its first windows, its tray icon, the installed defaults. */
    static constexpr int StartPatience = 10000;

    void SetUp() override;
    void TearDown() override;

    QString programDir() const { return env.root() + QStringLiteral("/program"); }
    /** The data folder shared with the organizer. */
    QString dataFolder() const { return env.dataHome() + QStringLiteral("/Quillmark/Dayvane Deluxe"); }

    /** Starts dayvane-companion with the arguments, on another X display when one is given. */
    QProcess* start(const QStringList& arguments = {}, const QString& display = {});
    /** Ends the instance the way an uninstaller does ("/uninstall", which itself ends at once) and expects it
     *  to leave through its exit path within `withinMs`. */
    void uninstall(QProcess* instance, int withinMs = Patience);

    /** Runs one of the tools, as the organizer's side does; its standard output. Fails the test when the tool
     *  fails. */
    QString tool(const QString& name, const QStringList& arguments);
    /** dvreg with the arguments; what it printed, without the line end. */
    QString dvreg(const QStringList& arguments);

    /** The program's tray icon: its window that the tray panel has embedded. Fails the test when the panel
     *  holds none within StartPatience. */
    std::optional<quint32> trayIconOf(const QProcess* instance) const;

    TempEnvironment env;
    /** The shared virtual desktop ($DISPLAY). */
    XDesktop desktop;
    std::vector<std::unique_ptr<QProcess>> started;
    /** The working folder of the processes started next; empty: the test's own. */
    QString workingFolder;
};
