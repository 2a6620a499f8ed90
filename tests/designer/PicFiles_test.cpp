/*
 * Tests PicFiles, which scans a pictures folder into a Kit of key-indexed lists and creates
 * missing thumbnails and masks beside them. It also saves PNGs through AtomicSave and reports
 * failures through the ShowMessage hook. Write failures are injected with
 * AtomicSave::Testing::FailWritesAfter and switched off again right after the call under test. One
 * test reads the kit shipped under the source tree and checks every picture's mask against its
 * RegionLegend file. ensureApp makes sure a QGuiApplication exists, creating at most one for the
 * process.
 */
#include "designer/PicFiles.h"
#include "designer/RegionLegend.h"
#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

void ensureApp()
{
    // Static because Qt requires argc and argv to stay valid for the whole lifetime of the
    // application object.
    static int argc = 1;
    static char arg0[] = "designer_kit_test";
    static char* argv[] = {arg0, nullptr};
    // Initialised only on the first call. If an application already exists, none is created.
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

void writePicture(const QString& path, QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    ASSERT_TRUE(image.save(path, "PNG"));
}

}

TEST(PicFiles, ScanListsPicturesByKeyAndBuildsWhatIsMissing)
{
    ensureApp();
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char* f : {"Pictures", "Masks", "Thumbs"})
        root.mkdir(QString::fromLatin1(f));
    const QString pics = root.filePath(QStringLiteral("Pictures"));
    const QString masks = root.filePath(QStringLiteral("Masks"));
    const QString thumbs = root.filePath(QStringLiteral("Thumbs"));
    writePicture(pics + "/b_room.png", QSize(40, 30), Qt::red);
    writePicture(pics + "/a_house.png", QSize(30, 40), Qt::blue);
    writePicture(thumbs + "/a_house.png", QSize(150, 145), Qt::green); // kept as it is
    writePicture(masks + "/a_house_mask.png", QSize(30, 40), Qt::white);
    // Opening for writing creates an empty legend file, which is enough for a_house to appear in
    // imgMasklists.
    QFile(masks + "/a_house_masks.txt").open(QIODevice::WriteOnly);
    {
        QFile broken(pics + "/c_broken.png");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    writePicture(pics + "/.hidden.png", QSize(4, 4), Qt::red);
    QFile(pics + "/notes.txt").open(QIODevice::WriteOnly);
    // A folder named like a picture must not be taken for one.
    root.mkdir(QStringLiteral("Pictures/sub.png"));
    for (int i = 0; i < 5; ++i)
        QFile(pics + QStringLiteral("/z%1.txt").arg(i)).open(QIODevice::WriteOnly);
    // 12 entries: 3 pictures, a hidden one, a text, a folder, 5 more texts and ... one more.
    QFile(pics + "/zz.jpg").open(QIODevice::WriteOnly);

    std::vector<int> widths;
    PicFiles::Kit kit;
    PicFiles::ScanImages(kit, pics, masks, thumbs, [&](int w, bool visible) {
        if (visible)
            widths.push_back(w);
    });
    EXPECT_EQ(kit.imgFiles.keys, (QStringList{"a_house", "b_room", "c_broken"}));
    // The broken picture has no thumbnail: the grid must look thumbnails up by key.
    EXPECT_EQ(kit.imgThumbs.keys, (QStringList{"a_house", "b_room"}));
    EXPECT_EQ(kit.imgMasks.keys, (QStringList{"a_house", "b_room", "c_broken"}));
    EXPECT_EQ(kit.imgMasklists.keys, (QStringList{"a_house"}));
    EXPECT_EQ(widths, (std::vector<int>{1, 118, 237, 285}));

    // A built thumbnail is 150 x 145 whatever the picture's shape, and the existing green one is
    // left untouched.
    const QImage thumb(thumbs + "/b_room.png");
    EXPECT_EQ(thumb.size(), QSize(150, 145));
    EXPECT_EQ(QImage(thumbs + "/a_house.png").pixelColor(75, 70), QColor(Qt::green));
    // A built mask has the picture's size and is black (RGB 0), the existing white mask stays
    // white, and the unreadable picture gets no mask file although it has a key.
    const QImage blank(masks + "/b_room_mask.png");
    EXPECT_EQ(blank.size(), QSize(40, 30));
    EXPECT_EQ(blank.pixel(10, 10) & 0xFFFFFFu, 0u);
    EXPECT_EQ(QImage(masks + "/a_house_mask.png").pixel(1, 1) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_FALSE(QFile::exists(masks + "/c_broken_mask.png"));

    // An empty pictures path makes the scan return false and leaves the previous lists in place.
    EXPECT_FALSE(PicFiles::ScanImages(kit, QString(), masks, thumbs));
    EXPECT_EQ(kit.imgFiles.count(), 3) << "an unset folder keeps the dictionaries";
}

// The shipped kit: every picture has a mask of its size whose colours are exactly its legend's
// keys (plus black), and a legend that reads without a problem.
TEST(PicFiles, ShippedKitIsConsistent)
{
    ensureApp();
    // Reads the kit from the source tree, so it needs TAVORIN_SOURCE_DIR from the build and at
    // least four pictures there.
    const QDir root(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Images"));
    const QString pics = root.filePath(QStringLiteral("Pictures"));
    const QStringList pictures = QDir(pics).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_GE(pictures.size(), 4);
    for (const QString& name : pictures) {
        const QString key = name.left(name.size() - 4);
        const QImage picture = PicFiles::ReadPicture(pics + QLatin1Char('/') + name);
        const QImage mask = PicFiles::ReadPicture(root.filePath(QStringLiteral("Masks/") + key + "_mask.png"));
        EXPECT_EQ(picture.size(), QSize(1600, 1200)) << name.toStdString();
        ASSERT_EQ(mask.size(), picture.size()) << name.toStdString();
        EXPECT_EQ(QImage(root.filePath(QStringLiteral("Thumbs/") + name)).size(), QSize(150, 145));
        RegionLegend::Legend legend =
            RegionLegend::ReadFile(root.filePath(QStringLiteral("Masks/") + key + "_masks.txt"));
        ASSERT_TRUE(legend.read) << name.toStdString();
        RegionLegend::CheckAgainstMask(legend, mask);
        EXPECT_TRUE(legend.problems.isEmpty()) << legend.problems.join(QLatin1Char('\n')).toStdString();
        QSet<QRgb> keys{0};
        for (const RegionLegend::Region& r : legend.regions) {
            EXPECT_FALSE(r.name.isEmpty());
            keys.insert(r.colour);
        }
        // Samples every third pixel in both directions; each must be black or one of the legend's
        // keys.
        for (int y = 0; y < mask.height(); y += 3)
            for (int x = 0; x < mask.width(); x += 3)
                ASSERT_TRUE(keys.contains(mask.pixel(x, y) & 0xFFFFFFu))
                    << name.toStdString() << " has a colour outside its legend at " << x << "," << y;
    }
}

// A picture saved on a full disk leaves the old file as it was and says why.
TEST(PicFiles, SavingOnAFullDiskKeepsTheOldPicture)
{
    ensureApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("Bild.png");
    writePicture(path, QSize(4, 4), Qt::red);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    QImage other(64, 64, QImage::Format_RGB32);
    other.fill(Qt::blue);
    // Arms the injected ENOSPC failure for this save. Passing -1 right after disarms it, so later
    // writes in this and other tests succeed.
    AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
    QString why;
    const bool saved = PicFiles::SavePng(other, path, &why);
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(why.contains("No space left on device")) << qPrintable(why);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    // No temporary file remains beside the picture after the failed save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Bild.png"});

    // With failures switched off, the same save now replaces the file.
    EXPECT_TRUE(PicFiles::SavePng(other, path, &why));
    EXPECT_EQ(QImage(path).pixelColor(0, 0), QColor(Qt::blue));
}

// What cannot be scanned, built or written is told, and the scan goes on where it can.
TEST(PicFiles, FailuresAreTold)
{
    ensureApp();
    QStringList messages;
    PicFiles::ShowMessage = [&](const QString& text) { messages << text; };
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkdir(QStringLiteral("Pictures"));
    const QString pics = root.filePath(QStringLiteral("Pictures"));
    const QString masks = root.filePath(QStringLiteral("Masks"));   // missing
    const QString thumbs = root.filePath(QStringLiteral("Thumbs")); // missing
    writePicture(pics + "/room.png", QSize(40, 30), Qt::red);

    PicFiles::Kit kit;
    // A pictures folder that does not exist gives one message and lists nothing.
    PicFiles::ScanImages(kit, root.filePath(QStringLiteral("Bilder")), masks, thumbs);
    EXPECT_EQ(messages, QStringList{"Error from ScanImages method!; trying to acces an Nil object!"});
    EXPECT_EQ(kit.imgFiles.count(), 0);

    messages.clear();
    PicFiles::ScanImages(kit, pics, masks, thumbs);
    // With Masks and Thumbs missing, each build reports the key, yet the entries are still made.
    EXPECT_EQ(messages, (QStringList{"Error from SaveThumbnail method!; trying to acces an Nil object!\n"
                                     "Method parameter fileName is: room",
                                     "Error from SaveMask method!; trying to acces an Nil object!\n"
                                     "Method parameter fileName is: room"}));
    EXPECT_EQ(kit.imgThumbs.keys, QStringList{"room"}) << "the entry is made all the same";
    EXPECT_EQ(kit.imgMasks.keys, QStringList{"room"});

    messages.clear();
    EXPECT_TRUE(PicFiles::BuildThumnailFromPicture(QImage(), QStringLiteral("leer")).isNull());
    EXPECT_EQ(messages, QStringList{"Error from BuildThumbnail method!; trying to acces an Nil object!\n"
                                    "Method parameter pictureName is: leer"});

    // A thumbnail that cannot be written for another reason says why; the scan goes on.
    root.mkdir(QStringLiteral("Masks"));
    root.mkdir(QStringLiteral("Thumbs"));
    messages.clear();
    // With the folders present, the injected failure makes both writes fail. The thumbnail message
    // carries the system's reason, and no thumbnail file is left behind.
    AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
    PicFiles::ScanImages(kit, pics, masks, thumbs);
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Das Vorschaubild „room.png“ konnte nicht geschrieben werden")))
        << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("No space left on device"))) << qPrintable(messages[0]);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Die Maske „room_mask.png“ konnte nicht geschrieben werden")))
        << qPrintable(messages[1]);
    EXPECT_EQ(QDir(thumbs).entryList(QDir::Files), QStringList());
    // Cleared because the hook captures messages by reference, and that list ends with this test.
    PicFiles::ShowMessage = {};
}
