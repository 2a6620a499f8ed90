#pragma once
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The colour designer's image kit: per image key (the picture's file name without its last four
// characters) the paths of its picture, thumbnail, mask and region legend. The scan builds missing
// thumbnails (150 x 145) and blank (all black) masks; it writes no picture or legend.
namespace PicFiles {

// A dictionary that lists its keys in the order they were added.
struct KeyedPaths {
    QStringList keys;
    QHash<QString, QString> paths;
    void insert(const QString& key, const QString& path)
    {
        if (!paths.contains(key))
            keys.append(key);
        paths.insert(key, path);
    }
    bool contains(const QString& key) const { return paths.contains(key); }
    QString value(const QString& key) const { return paths.value(key); }
    int count() const { return static_cast<int>(keys.size()); }
    void clear()
    {
        keys.clear();
        paths.clear();
    }
};

// The four dictionaries of one scan. imgFiles, imgThumbs and imgMasks list their keys in the
// same order; imgMasklists holds the images with a legend only and is read by key.
struct Kit {
    KeyedPaths imgFiles;
    KeyedPaths imgThumbs;
    KeyedPaths imgMasks;
    KeyedPaths imgMasklists;
};

// Progress: the width of the progress strip (1 to 285), and whether it shows.
using Progress = std::function<void(int width, bool visible)>;
// Shows a failure of the kit (a hook the designer's loading window sets; it holds no data): the kit's own English messages for a folder that cannot be
// scanned or an object that is missing (a missing thumbnail or mask folder among them), a
// German one with the reason for a file that cannot be written. Unset: the message is dropped.
extern std::function<void(const QString&)> ShowMessage;

// Rebuilds the kit's four dictionaries from the three folders; entries in name order. False, and
// the kit left as it was, when a folder is unset.
bool ScanImages(Kit& kit, const QString& imgFolder, const QString& mskFolder, const QString& thbFolder,
                const Progress& progress = {}, const std::function<void()>& yield = {});
// The thumbnail of a picture; none (and the kit's message) when there is no picture.
QImage BuildThumnailFromPicture(const QImage& picture, const QString& pictureName);
// Writes an all-black mask of the picture's size into the mask folder; nothing for no picture.
void BuildMaskFromPicture(const QImage& picture, const QString& pictureName, const QString& folder);
// Writes a picture as PNG through the atomic save: on any failure the old file stays and
// *error (optional) says why.
bool SavePng(const QImage& picture, const QString& path, QString* error = nullptr);
// Write <fileName>.png / <fileName>_mask.png into the folder; false (and a message) on failure.
bool SaveThumbnail(const QImage& picture, const QString& folder, const QString& fileName);
bool SaveMask(const QImage& picture, const QString& folder, const QString& fileName);

// A QImage read whole without colour-space conversion, as RGB32; null, with the reason in
// *error, when the file is no picture or a damaged one.
QImage ReadPicture(const QString& path, QString* error = nullptr);

}
