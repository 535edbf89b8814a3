/*
 * Checks that SIGTERM, SIGINT and SIGHUP each reach terminationRequested with their own signal
 * number, and only later from the event loop, never from inside the signal handler.
 */
#include "shell/platform/TerminationSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(TerminationSignalsTest, EachRequestToEndArrivesInTheEventLoop)
{
    TerminationSignals watcher;
    QSignalSpy requested(&watcher, &TerminationSignals::terminationRequested);
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signalNumber);
        requested.clear();
        ASSERT_EQ(::raise(signalNumber), 0);
        EXPECT_EQ(requested.count(), 0) << "nothing runs inside the handler";
        ASSERT_TRUE(requested.wait(2000));
        EXPECT_EQ(requested.takeFirst().at(0).toInt(), signalNumber);
    }
}

} // namespace
