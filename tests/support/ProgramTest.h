#pragma once

#include "TempEnvironment.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

/** The ground of a whole-program test: the virtual desktop to run on, private stores with a private runtime
 *  folder, a program folder that holds the installed defaults and no organizer, and the processes the test
 *  started, which are killed when it ends. */
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programDir() const { return env.root() + QStringLiteral("/program"); }
    /** The data folder shared with the organizer. */
    QString dataFolder() const { return env.dataHome() + QStringLiteral("/Quillmark/Dayvane Deluxe"); }

    /** Starts dayvane-companion with the arguments, on another X display when one is given. */
    QProcess* start(const QStringList& arguments = {}, const QString& display = {});

    TempEnvironment env;
    std::vector<std::unique_ptr<QProcess>> started;
    /** The working folder of the processes started next; empty: the test's own. */
    QString workingFolder;
};
