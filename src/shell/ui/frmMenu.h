#pragma once

#include "shell/platform/InstanceChannel.h"

#include <QTimer>
#include <QWidget>
#include <memory>

/** The hidden main window: the instance that other processes find, and the owner of the exit path. */
class frmMenu final : public QWidget {
    Q_OBJECT

public:
    /** Takes over the claimed instance channel of the start-up (may be unclaimed: then nobody finds us). */
    explicit frmMenu(std::unique_ptr<InstanceChannel> channel, QWidget* parent = nullptr);
    ~frmMenu() override;

    /** Load: starts listening for requests of other processes; safe to run again. */
    void Load();

    /** The message hook: the shutdown request (1025) enables tmrShutdown; returns 0 for every message. */
    qint32 WindowProc(quintptr hwnd, quint32 message, qint32 wParam, qint32 lParam);

    /** Exit: unloads the other windows, resets "NoteCount", then unloads this window, which ends the process. */
    void Exit();
    /** The "Exit" menu item. */
    void mnuExit_Click() { Exit(); }

    /** The instance channel while the window owns it (null once unloaded). */
    const InstanceChannel* channel() const { return m_channel.get(); }

protected:
    bool event(QEvent* event) override;

private:
    void tmrShutdown_Timer();
    void Unload();

    std::unique_ptr<InstanceChannel> m_channel;
    QTimer* tmrShutdown;
};
