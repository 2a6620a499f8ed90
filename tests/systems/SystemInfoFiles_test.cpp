/*
 * Tests that SystemInfoFiles::For finds a system's info text and picture by its base name in the
 * Info folder under CSFiles::CSystemsFolder, falling back to NoInfo and GenericPicture, and that
 * ReadText decodes and trims those texts. The fixture points the global folder at a fresh
 * temporary folder for each test and restores it afterwards.
 */
#include "systems/SystemInfoFiles.h"

#include "TestUtil.h"
#include "colour/CSFilesTables.h"

#include <gtest/gtest.h>

namespace {

class SystemInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept before overriding, so TearDown can restore the global folder and later tests do not
        // look inside a deleted temporary folder.
        kept = CSFiles::CSystemsFolder;
        CSFiles::CSystemsFolder = dir.path();
    }
    void TearDown() override { CSFiles::CSystemsFolder = kept; }

    QTemporaryDir dir;
    QString kept;
};

TEST_F(SystemInfo, PathsBesideTheSystemInTheInfoFolder)
{
    const QString system = dir.path() + "/Alpha.bcs";
    auto paths = SystemInfoFiles::For(system);
    EXPECT_EQ(paths.text, SystemInfoFiles::NoInfo);
    EXPECT_EQ(paths.picture, SystemInfoFiles::GenericPicture);

    ASSERT_TRUE(writeBytes(dir.path() + "/Info/Alpha.txt", "[German]\nHallo\n"));
    ASSERT_TRUE(writeBytes(dir.path() + "/Info/Alpha.jpg", "not really a picture"));
    QDir().mkpath(dir.path() + "/Info/Beta.txt");   // a folder is no info text
    paths = SystemInfoFiles::For(system);
    EXPECT_EQ(paths.text, dir.path() + "/Info/Alpha.txt");
    EXPECT_EQ(paths.picture, dir.path() + "/Info/Alpha.jpg");
    EXPECT_EQ(SystemInfoFiles::For(dir.path() + "/Beta.bcs").text, SystemInfoFiles::NoInfo);

    // With no systems folder set, the lookup gives NoInfo even though Info/Alpha.txt still exists.
    CSFiles::CSystemsFolder.clear();
    EXPECT_EQ(SystemInfoFiles::For(system).text, SystemInfoFiles::NoInfo);
}

TEST_F(SystemInfo, TextsAreDecodedAndTrimmed)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"  [German]\r\nGr\xC3\xBCn\r\n", QString::fromUtf8("[German]\r\nGrün")},
        {"\xEF\xBB\xBFMit BOM", "Mit BOM"},
        {"Gr\xFCn", QString::fromUtf8("Grün")},   // not UTF-8: Latin-1
        {"", ""},                                  // an empty file is a text, not a missing one
    };
    const QString path = dir.path() + "/Info/X.txt";
    for (const auto& c : cases) {
        ASSERT_TRUE(writeBytes(path, c.bytes));
        EXPECT_EQ(SystemInfoFiles::ReadText(path), c.text) << c.bytes.constData();
    }
    // Both a missing file and a folder give NoText, which differs from the empty string an empty
    // file yields.
    EXPECT_EQ(SystemInfoFiles::ReadText(SystemInfoFiles::NoInfo), SystemInfoFiles::NoText);
    EXPECT_EQ(SystemInfoFiles::ReadText(dir.path()), SystemInfoFiles::NoText);
}

}
