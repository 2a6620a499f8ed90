/*
 * Reads pictures, draws thumbnails and writes blank masks for the image kit, and scans the image
 * folder to fill a Kit. ScanImages drives the other functions. For each PNG, in name order, it
 * records the picture's path. It builds and saves a thumbnail when the thumbnail folder has none,
 * writes an all-black mask when the mask folder has none, and records a legend file when one
 * exists. Failures reach the ShowMessage hook through tell. Progress runs on a 1 to 285 scale, and
 * the optional yield callback runs after every folder entry.
 */
#include "designer/PicFiles.h"
#include "platform/pictures/ImageRead.h"
#include "platform/pictures/ImageSave.h"

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace PicFiles {

std::function<void(const QString&)> ShowMessage;

namespace {

void tell(const QString& text)
{
    if (ShowMessage)
        ShowMessage(text);
}

QString nilObject(const char* operation)
{
    return QStringLiteral("Error from %1 method!; trying to acces an Nil object!").arg(QLatin1String(operation));
}

// Writes a built thumbnail or mask into its folder. A missing folder is the missing object
// of the kit's messages; any other failure says why.
bool saveInto(const QImage& picture, const QString& folder, const QString& fileName, const char* operation,
              const QString& suffix, const QString& what)
{
    // A null picture, an empty folder or a path that is no directory all give the missing-object
    // message with the file name instead of a write error, and nothing is written.
    if (picture.isNull() || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        tell(nilObject(operation) + QStringLiteral("\nMethod parameter fileName is: ") + fileName);
        return false;
    }
    QString why;
    if (SavePng(picture, QDir(folder).filePath(fileName + suffix), &why))
        return true;
    tell(what.arg(fileName + suffix) + QStringLiteral(":\n") + why);
    return false;
}

void fillRound(QPainter& p, const QRectF& r, qreal corner, QRgb colour)
{
    QPainterPath path;
    path.addRoundedRect(r, corner / 2, corner / 2);
    p.fillPath(path, QColor::fromRgb(colour));
}

}

bool SavePng(const QImage& picture, const QString& path, QString* error)
{
    return ImageSave::Save(picture, path, "PNG", -1, error);
}

QImage ReadPicture(const QString& path, QString* error)
{
    QImage image = ImageRead::Read(path, error, false);
    if (image.isNull())
        return {};
    // An empty colour space removes the picture's colour-space tag without touching its pixels;
    // the RGB32 conversion then makes every pixel opaque.
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage BuildThumnailFromPicture(const QImage& picture, const QString& pictureName)
{
    QImage thumb(150, 145, QImage::Format_ARGB32);
    if (picture.isNull() || thumb.isNull()) {
        tell(nilObject("BuildThumbnail") + QStringLiteral("\nMethod parameter pictureName is: ") + pictureName);
        return {};
    }
    thumb.fill(Qt::white);
    QPainter p(&thumb);
    p.setRenderHint(QPainter::Antialiasing);
    // The first three rounded shapes, each offset by a pixel, make the card's shaded edge and
    // face; the next three, with smaller corners, sink a 143 x 117 well at (4, 4) that the picture
    // sits in.
    fillRound(p, QRectF(1, 1, 149, 144), 8, 0xCBCBCB);
    fillRound(p, QRectF(0, 0, 148, 143), 8, 0xE3E3E3);
    fillRound(p, QRectF(1, 1, 148, 143), 8, 0xECECEC);
    fillRound(p, QRectF(3, 3, 143, 117), 4, 0xCBCBCB);
    fillRound(p, QRectF(4, 4, 143, 117), 4, 0xFFFFFF);
    fillRound(p, QRectF(4, 4, 142, 116), 4, 0xECECEC);
    // The picture is fitted into a 146 x 120 box keeping its proportions: a 300 x 200 picture
    // gives w 146 and h 97.33, a 100 x 400 one gives w 30 and h 120.
    const double W = picture.width(), H = picture.height();
    if (W > 0 && H > 0) {
        double w, h;
        if (W < H) {
            w = 120 / H * W;
            h = 120;
            if (w > 146) {
                h = 146 / W * H;
                w = 146;
            }
        } else {
            w = 146;
            h = 146 / W * H;
            if (h > 120) {
                h = 120;
                w = 120 / H * W;
            }
        }
        // A picture smaller than its fitted size in both directions keeps its own size: 50 x 40
        // would fit to 146 x 116.8 but stays 50 x 40.
        if (W < w && H < h) {
            w = W;
            h = H;
        }
        // The box is centred in the well and then narrowed by 4 in width and height; for 300 x 200
        // this gives (4, 15) with size 142 x 93, each value truncated.
        const QRect target(static_cast<int>((146 - w) / 2 + 4), static_cast<int>((120 - h) / 2 + 4),
                           static_cast<int>(w - 4), static_cast<int>(h - 4));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(5, 128 + QFontMetrics(font).ascent(), pictureName);
    p.end();
    return thumb;
}

bool SaveThumbnail(const QImage& picture, const QString& folder, const QString& fileName)
{
    return saveInto(picture, folder, fileName, "SaveThumbnail", QStringLiteral(".png"),
                    QStringLiteral("Das Vorschaubild „%1“ konnte nicht geschrieben werden"));
}

bool SaveMask(const QImage& picture, const QString& folder, const QString& fileName)
{
    return saveInto(picture, folder, fileName, "SaveMask", QStringLiteral("_mask.png"),
                    QStringLiteral("Die Maske „%1“ konnte nicht geschrieben werden"));
}

void BuildMaskFromPicture(const QImage& picture, const QString& pictureName, const QString& folder)
{
    if (picture.isNull())
        return;
    QImage blank(picture.size(), QImage::Format_RGB32);
    if (blank.isNull()) {
        tell(nilObject("BuildMask") + QStringLiteral("\nMethod parameter pictureName is: ") + pictureName);
        return;
    }
    blank.fill(Qt::black);
    SaveMask(blank, folder, pictureName);
}

bool ScanImages(Kit& kit, const QString& imgFolder, const QString& mskFolder, const QString& thbFolder,
                const Progress& progress, const std::function<void()>& yield)
{
    if (progress)
        progress(1, false);
    if (imgFolder.isEmpty() || mskFolder.isEmpty() || thbFolder.isEmpty())
        return false;
    // The kit is emptied only after the three folder names are known to be set; from here on the
    // old entries are gone even when the image folder turns out unreadable.
    kit = Kit();
    auto& [imgFiles, imgThumbs, imgMasks, imgMasklists] = kit;
    if (progress)
        progress(1, true);
    if (!QFileInfo(imgFolder).isDir() || !QFileInfo(imgFolder).isReadable()) {
        tell(nilObject("ScanImages"));
        return true;
    }
    // Name order, so that the grid lists the kit the same way on every machine.
    const QFileInfoList entries =
        QDir(imgFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    // The 285 units of the strip are spread over all entries, skipped files included: 57 entries
    // give a step of 5.
    const double step = entries.isEmpty() ? 0.0 : 285.0 / static_cast<double>(entries.size());
    const QDir thumbs(thbFolder);
    const QDir masks(mskFolder);
    for (int i = 1; i <= entries.size(); ++i) {
        const QFileInfo& entry = entries.at(i - 1);
        const QString name = entry.fileName();
        // Only visible files whose last three characters are png in any case count. At least four
        // characters are required so that the key, the name less its last four, never has a
        // negative length: "rose.png" gives "rose".
        if (entry.exists() && !entry.isHidden() && !entry.isDir() && name.size() >= 4 &&
            name.right(3).compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
            const QString key = name.left(name.size() - 4);
            // A second file giving the same key keeps the first one's position in the list and
            // replaces its path.
            imgFiles.insert(key, entry.absoluteFilePath());
            QImage picture;
            bool opened = false;
            const QString thumbPath = thumbs.absoluteFilePath(name);
            if (QFileInfo::exists(thumbPath)) {
                imgThumbs.insert(key, thumbPath);
            } else {
                // The picture is read at most once per file; opened tells the mask step that the
                // read already happened, even if it failed.
                picture = ReadPicture(entry.absoluteFilePath());
                opened = true;
                if (!picture.isNull()) {
                    const QImage thumb = BuildThumnailFromPicture(picture, key);
                    if (!thumb.isNull())
                        SaveThumbnail(thumb, thbFolder, key);
                    // The entry is recorded even when saving failed, so the path may name a file
                    // that does not exist.
                    imgThumbs.insert(key, thumbs.absoluteFilePath(key + QStringLiteral(".png")));
                }
            }
            const QString maskPath = masks.absoluteFilePath(key + QStringLiteral("_mask.png"));
            if (!QFileInfo::exists(maskPath)) {
                if (!opened)
                    picture = ReadPicture(entry.absoluteFilePath());
                BuildMaskFromPicture(picture, key, mskFolder);
            }
            imgMasks.insert(key, maskPath);
            const QString legendPath = masks.absoluteFilePath(key + QStringLiteral("_masks.txt"));
            if (QFileInfo::exists(legendPath))
                imgMasklists.insert(key, legendPath);
        }
        if (progress && i % 5 == 0)
            progress(static_cast<int>(step * i), true);
        if (yield)
            yield();
    }
    if (progress)
        progress(285, true);
    return true;
}

}
