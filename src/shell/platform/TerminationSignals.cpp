/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop. The async handler writes
 * the signal number as one byte into a non-blocking pipe, and a socket notifier on the read end
 * drains it. The pipe ends live in a global shared by the handler, catchEarly, the constructor and
 * the destructor.
 */
#include "shell/platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Handled { SIGTERM, SIGINT, SIGHUP };

// The pipe's two ends; the handler may touch nothing else.
int g_pipe[2] = { -1, -1 };

extern "C" void onTerminationSignal(int signalNumber)
{
    // errno is saved and restored because write may change it under code that the signal
    // interrupted.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: losing this one byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void TerminationSignals::catchEarly()
{
    // A second call finds the pipe open and returns; if pipe2 fails, no handler is installed and
    // the signals keep their default action.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that the handler interrupts continue instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Handled)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    catchEarly();
    if (g_pipe[0] < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

TerminationSignals::~TerminationSignals()
{
    // Default handling comes back before the ends are closed, so the handler cannot run against a
    // closed descriptor.
    for (const int signalNumber : Handled)
        ::signal(signalNumber, SIG_DFL);
    m_notifier.reset();
    for (int& end : g_pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop stops once the pipe is empty; each byte is one
    // signal, emitted in arrival order.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit terminationRequested(int(byte));
}
