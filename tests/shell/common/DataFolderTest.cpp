/*
 * Checks that DataFolder() returns a fixed subfolder of the per-user data home and creates it on
 * first use. When the base is a regular file and no folder can be made, it still returns the path
 * without throwing.
 */
#include "shell/common/DataFolder.h"

#include "../../support/TempEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DataFolder, UnderThePerUserDataFolderAndCreated)
{
    TempEnvironment env;
    const QString expected = env.dataHome() + u"/Quillmark/Dayvane Deluxe"_s;
    ASSERT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(DataFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(DataFolder(), expected); // the same value every time it is set
}

TEST(DataFolder, AnUnusableBaseFolderGivesAPathWithoutFailing)
{
    TempEnvironment env;
    QFile file(env.root() + u"/file"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The base is a regular file, so no folder can be created beneath it.
    env.set("XDG_DATA_HOME", env.root() + u"/file"_s);
    QString folder;
    EXPECT_NO_THROW(folder = DataFolder());
    EXPECT_EQ(folder, env.root() + u"/file/Quillmark/Dayvane Deluxe"_s);
    EXPECT_FALSE(QFileInfo(folder).isDir());
}
