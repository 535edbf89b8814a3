#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

/** The system's requests to end the process (SIGTERM at logout or shutdown, SIGINT, SIGHUP when the terminal
 *  goes) as a Qt signal on the event loop. The handler itself only writes a byte into a pipe; the work runs
 *  in the loop. One object at a time; destroying it gives the signals their default handling back. */
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    /** Catches the signals from now on; what arrives before the object exists waits for it. Runs once. */
    static void catchEarly();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    /** The process was asked to end by `signalNumber`. */
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
