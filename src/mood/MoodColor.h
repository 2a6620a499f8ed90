#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>

// One colour of a colour mood combination: the name, kind and values in which the user
// entered it in the colour input panel, and the RGB colour that shows it. Kinds (`type`):
// 0 colour of a colour system (v1..v3 L*a*b*, sysName the system), 1 L*a*b*, 2 HLC, 3 RGB
// (v1..v3), 4 CMYK (v1..v4); v4 is -1 where the kind has three values.
class MoodColor {
public:
    QString name;
    int32_t type = 0;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    double v1 = 0;
    double v2 = 0;
    double v3 = 0;
    double v4 = 0;
    QString sysName;

    MoodColor() = default;
    // Stores the ten values; for kinds 1 to 4 sysName becomes the kind's name ("L*a*b*",
    // "HLC", "RGB", "CMYK"). Names lose the characters that structure a set file.
    MoodColor(const QString& name, int32_t type, int32_t red, int32_t green, int32_t blue, double v1, double v2,
              double v3, double v4, const QString& sysName);

    // The colour line of a set file: the ten fields joined by U+F8FF. The tenth field of the
    // kinds 1 to 4 is the kind's name, whatever a file read in had there.
    QString SaveString() const;
    // Reads a colour line from its first ten fields (further fields are ignored); a field that
    // is not a number reads as 0. False (with the reason) for a line of fewer than ten fields;
    // out is then unchanged.
    static bool FromSaveString(QStringView line, MoodColor& out, QString* error = nullptr);

    // The report line: a label by kind, "|", and the screen colour as red.green.blue; empty
    // for an unknown kind.
    QString GetPDFData() const;
    // One line of a text colour file for this colour under the given name: name, tab, then
    // L*, a*, b* (Lab of the entered values: a system colour's own L*a*b*, HLC and RGB
    // converted in the working space, CMYK through the print tables) in the locale's form.
    QString CLFString(const QString& exportName) const;

    QColor RGBColor() const { return QColor::fromRgb(clampChannel(red), clampChannel(green), clampChannel(blue)); }
    // The four cells of the colour list: name, red, green, blue.
    QStringList ListRow() const;

    bool operator==(const MoodColor& o) const = default;

    // The name of a kind (1 to 4), or an empty text.
    static QString KindName(int32_t type);

private:
    static int clampChannel(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); }
};

namespace MoodFile {
// The separators of a set file: before each combination item, between the lines of an item,
// between the fields of a colour line.
inline constexpr char16_t ItemSeparator = u'\x05';
inline constexpr char16_t LineSeparator = u'\r';
inline constexpr char16_t FieldSeparator = u'\xF8FF';

// A name with the three separators removed, so that it can never change a file's structure.
QString CleanName(const QString& name);
// Number fields as the file holds them: integers as plain digits, doubles as the shortest
// text with "." that reads back as the same value.
QString IntText(int32_t v);
QString DoubleText(double v);
// A number field read back: the leading number of the text, 0 when there is none (or when
// it is not finite); integers are then cut to the Int32 range.
double ReadDouble(QStringView text);
int32_t ReadInt(QStringView text);
}
