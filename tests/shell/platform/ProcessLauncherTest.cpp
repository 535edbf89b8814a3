#include "shell/platform/ProcessLauncher.h"

#include "../../support/TempEnvironment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ProcessLauncher, StartsWithoutWaitingAndReportsOnlyTheStart)
{
    TempEnvironment env;
    const QString go = env.root() + u"/go"_s;
    const QString marker = env.root() + u"/ran"_s;
    // The child writes its marker once the test says go (or after 5 s): a launcher that waited for the
    // child would come back only after the marker exists.
    const QString script = u"for i in $(seq 500); do [ -e \"$0\" ] && break; sleep 0.01; done; echo > \"$1\""_s;
    ASSERT_TRUE(ProcessLauncher::startDetached(u"sh"_s, { u"-c"_s, script, go, marker }));
    EXPECT_FALSE(QFileInfo::exists(marker));
    QFile(go).open(QIODevice::WriteOnly);
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(marker) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(marker)) << "the started program did not run";

    EXPECT_FALSE(ProcessLauncher::startDetached(env.root() + u"/no-such-program"_s, {}));
}

} // namespace
