#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

// The region legend of an image ("<key>_masks.txt"): a header line whose "|"-separated fields name
// the languages ("ge" marks the German names), then one line per region: a 12-byte key area with the
// region's flat mask colour as nine digits (rrrgggbbb, blanks may pad it), and from byte 13 the
// region's names separated by "|". Lines end at CR, LF or CRLF; the reader follows the format's lenient rules
// (short keys read missing groups as 0, missing names are empty) and notes every departure from
// the format as a problem that the window can show.
namespace RegionLegend {

struct Region {
    QString name;
    QString key;    // the key area trimmed, blanks removed: column 1 of the region list
    QRgb colour = 0; // the key colour (&hRRGGBB)
    int line = 0;    // 1-based line of the legend
};

struct Legend {
    bool read = false; // False when the file could not be read: the list stays as it is
    int nameColumn = -1;
    QList<Region> regions;
    QStringList problems;
};

Legend Parse(const QByteArray& bytes);
Legend ReadFile(const QString& path);
// The key colour of a key: three three-digit groups, a group without digits reads as 0.
QRgb KeyColour(const QString& key, bool* wellFormed = nullptr);
// The key written as three three-digit groups with leading zeros.
QString KeyOf(QRgb colour);
// Notes every region whose key colour does not occur in the mask picture, and every key colour
// that is white or black (no region).
void CheckAgainstMask(Legend& legend, const QImage& mask);

}
