/*
 * Test doubles for the platform services: each fake returns a value the test puts in a public
 * field and records what it was asked in another, so a test sets up a FakePlatform, hands
 * services() to the code under test, then reads the fields back.
 */
#pragma once

#include "shell/platform/PlatformServices.h"
#include "shell/platform/TrayIcon.h"

#include <QStringList>
#include <utility>
#include <vector>

/** Operating-system services that record what the program asked of them. */
class FakeClock final : public Clock {
public:
    /* Tests move the clock by assigning time; now() returns it as it stands. */
    QDateTime now() const override { return time; }
    QDateTime time { QDate(2004, 3, 7), QTime(9, 0) };
};

class FakeTaskbar final : public TaskbarQuery {
public:
    TaskbarPosition query() const override { return position; }
    TaskbarPosition position;
};

class FakeLauncher final : public DocumentLauncher {
public:
    bool open(const QString& path) override
    {
        opened << path;
        /* The path is recorded even when the launch reports failure; succeed starts false, so
           every open fails until a test sets it. */
        return succeed;
    }
    QStringList opened;
    bool succeed = false;
};

class FakeMessages final : public MessageBoxService {
public:
    void show(const QString& text, const QString& caption) override { shown.emplace_back(text, caption); }
    std::vector<std::pair<QString, QString>> shown;
};

class FakeTray final : public TrayIcon {
public:
    bool add(const QIcon& /*icon*/, const QString& newTip) override
    {
        /* A second add while the icon is shown returns false and leaves tip and adds untouched, so
           adds counts only the adds that took effect. */
        if (shown)
            return false;
        shown = true;
        tip = newTip;
        ++adds;
        return true;
    }
    void remove() override { shown = false; }
    bool isShown() const override { return shown; }
    bool trayAvailable() const override { return true; }
    /* Stands in for a mouse event on the tray icon by emitting callback with the given message. */
    void click(int mouseMessage) { emit callback(mouseMessage); }

    bool shown = false;
    int adds = 0;
    QString tip;
};

/** A bundle of the fakes above. */
struct FakePlatform {
    FakeClock clock;
    FakeTaskbar taskbar;
    FakeLauncher launcher;
    FakeMessages messages;
    PlatformServices services() { return { taskbar, clock, launcher, messages }; }
};
