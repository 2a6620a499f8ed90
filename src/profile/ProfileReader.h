#pragma once
#include "profile/iccTag_tTRC.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QIODevice;

// Reading ICC display profiles with the program's own tag classes: which files are
// display profiles, their descriptions, and the white point, colorants and red tone
// curve a working space is made of. Damaged files are read only as far as their bytes
// go: a file under 132 bytes is no display profile, the tag count is cut to the
// entries the file holds, and an entry whose data runs past the end is passed over.
namespace ProfileReader {

struct XYZ {
    double X = 0, Y = 0, Z = 0;
};

struct Chromaticity {
    double x = 0, y = 0;
};

// The tags of one profile as stored, in table order (a later entry of the same
// signature replaces an earlier one).
struct Reading {
    bool opened = false;        // a header and a tag table were there
    int majorVersion = 0;
    std::optional<XYZ> white;   // 'wtpt'
    std::optional<XYZ> red;     // 'rXYZ', 'gXYZ', 'bXYZ': the colorants, in the profile
    std::optional<XYZ> green;   //  connection space (adapted to D50 in version 4 and in
    std::optional<XYZ> blue;    //  almost every version 2 display profile)
    // The tags' own "x|y|Y" texts; empty for a tag whose X + Y + Z is 0.
    QString whiteText, redText, greenText, blueText;
    std::optional<std::array<double, 9>> chad; // 'chad', row by row
    std::optional<iccTag_tTRC> redCurve;       // 'rTRC', complete tags only
};

bool IsDisplayClassProfile(QIODevice& stream);
bool IsDisplayClassProfile(const QString& path);

// Whether a display profile can stand for an RGB working space: an RGB display with the
// three colorants and the three tone curves. Grey, L*a*b* and table-based displays cannot.
bool DescribesRGBDisplay(QIODevice& stream);
bool DescribesRGBDisplay(const QString& path);

// The first 'desc' entry's description; displayName when the file has none (or does
// not open). An empty description stays empty.
QString ProfileDescription(QIODevice& stream, const QString& displayName);
QString ProfileDescription(const QString& path);

Reading ReadProfile(QIODevice& stream);
Reading ReadProfile(const QString& path);

// The display's own white and primaries. The colorants of a profile are stored adapted
// to D50; a working space needs them under the display's white. With a 'chad' tag its
// inverse undoes the adaptation (and the white is chad⁻¹ · D50); without one, colorants
// that add up to D50 while the media white is another white were adapted with Bradford
// (the ICC's recommendation, and what colour engines assume for version 2 display
// profiles), and are taken back the same way; colorants that add up to the media white
// are the display's own already.
struct WorkingSpacePoints {
    std::optional<Chromaticity> white, red, green, blue;
    bool adapted = false; // the colorants were taken back from D50
};
WorkingSpacePoints NativePoints(const Reading& reading);

// Visible files of the given folders and their subfolders (sorted by name, each real file
// once) that describe an RGB display (DescribesRGBDisplay).
QStringList DisplayProfileFiles(const QStringList& folders);

// The standard ICC folders of Linux: /usr/share/color/icc, /usr/local/share/color/icc,
// ~/.local/share/icc (or $XDG_DATA_HOME/icc) and ~/.color/icc. The environment variable
// TAVORIN_ICC_PATH (folders joined by ":") replaces them.
QStringList StandardFolders();

}
