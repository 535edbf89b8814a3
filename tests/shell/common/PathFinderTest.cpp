/*
 * Checks cPathFinder::AppData against XDG_DATA_HOME, HOME and XDG_DATA_DIRS. The per-user folder
 * comes from XDG_DATA_HOME, or else HOME/.local/share. The all-users folder is the first absolute
 * XDG_DATA_DIRS entry, or else /usr/local/share. Relative values are skipped and the chosen folder
 * is created. Failures are thrown as AppDataError carrying a number, a source and a description.
 */
#include "../../support/TempEnvironment.h"
#include "shell/common/cPathFinder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(PathFinder, AppDataFromTheEnvironment)
{
    const quint32 ok = 0;
    // In every case the root holds a plain file named file, so paths through it or onto it cannot
    // become folders.
    const struct {
        const char* name;
        QString dataHome, home, dataDirs;
        bool useGlobal;
        QString expected; // "{root}" stands for the temporary root
        quint32 error;
    } cases[] = {
        { "per-user folder", u"{root}/data"_s, u"{root}/home"_s, u""_s, false, u"{root}/data"_s, ok },
        { "no trailing separator", u"{root}/data/"_s, u"{root}/home"_s, u""_s, false, u"{root}/data"_s, ok },
        { "created when missing", u"{root}/new/share"_s, u"{root}/home"_s, u""_s, false, u"{root}/new/share"_s,
            ok },
        { "default under the home folder", u""_s, u"{root}/home"_s, u""_s, false, u"{root}/home/.local/share"_s,
            ok },
        { "relative value ignored", u"rel/share"_s, u"{root}/home"_s, u""_s, false, u"{root}/home/.local/share"_s,
            ok },
        { "no absolute folder at all", u"rel/share"_s, u"rel/home"_s, u""_s, false, u""_s,
            AppDataError::InvalidFolderId },
        { "cannot be created", u"{root}/file/share"_s, u"{root}/home"_s, u""_s, false, u""_s,
            AppDataError::FolderDoesNotExist },
        { "a file is no folder", u"{root}/file"_s, u"{root}/home"_s, u""_s, false, u""_s,
            AppDataError::FolderDoesNotExist },
        { "all users: first absolute entry", u"{root}/data"_s, u"{root}/home"_s, u"rel:{root}/g1:{root}/g2"_s,
            true, u"{root}/g1"_s, ok },
        { "all users: default", u"{root}/data"_s, u"{root}/home"_s, u""_s, true, u"/usr/local/share"_s, ok },
        { "all users: cannot be created", u"{root}/data"_s, u"{root}/home"_s, u"{root}/file/x"_s, true, u""_s,
            AppDataError::FolderDoesNotExist },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh TempEnvironment per case keeps folders created by one case from satisfying the
        // next.
        TempEnvironment env;
        QFile file(env.root() + u"/file"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        auto expand = [&](QString s) { return s.replace(u"{root}"_s, env.root()); };
        env.set("XDG_DATA_HOME", expand(c.dataHome));
        env.set("HOME", expand(c.home));
        env.set("XDG_DATA_DIRS", expand(c.dataDirs));
        try {
            const QString folder = cPathFinder().AppData(c.useGlobal);
            // Reached only when AppData returned, so a case that expects an error fails here.
            EXPECT_EQ(c.error, ok) << "no error raised";
            EXPECT_EQ(folder, expand(c.expected));
            // The returned folder must exist as a directory after the call, including in the
            // created-when-missing case.
            EXPECT_TRUE(QFileInfo(folder).isDir());
        } catch (const AppDataError& e) {
            // The error number picks the description. InvalidFolderId means no absolute folder is
            // known at all; FolderDoesNotExist means the chosen path cannot be made or is a file.
            // what() carries the same text as description().
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.source(), u"cPathFinder.AppData"_s);
            EXPECT_EQ(e.description(),
                c.error == AppDataError::InvalidFolderId ? u"An invalid folder ID was specified"_s
                                                         : u"The folder does not exist"_s);
            EXPECT_EQ(QString::fromStdString(e.what()), e.description());
        }
    }
}
