/*
 * Converts one mood colour to and from the colour line of a set file, and builds its report line
 * and its line in a text colour file. The MoodFile helpers do the field work: they write names
 * without the three separators and write numbers so they read back. When reading, they turn text
 * into numbers and fall back to 0. The constructor and SaveString clean every name, so a written
 * line always splits into exactly ten fields, which FromSaveString needs.
 */
#include "mood/MoodColor.h"

#include "colour/CompleteColor.h"
#include "platform/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace MoodFile {

QString CleanName(const QString& name)
{
    // Every occurrence of each separator is removed, so "Rot\rBlau" becomes "RotBlau" and cannot
    // start a new line of the item.
    QString s = name;
    s.remove(QChar(ItemSeparator));
    s.remove(QChar(LineSeparator));
    s.remove(QChar(FieldSeparator));
    return s;
}

QString IntText(int32_t v) { return QString::number(v); }

QString DoubleText(double v)
{
    // A non-finite value becomes 0, since "inf" or "nan" would read back as 0 anyway.
    if (!std::isfinite(v))
        v = 0;
    char buf[64];
    // The default to_chars form is the shortest round-trip text, always with ".", whatever the
    // locale. 64 characters hold any double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

double ReadDouble(QStringView text)
{
    const double v = NumberText::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

int32_t ReadInt(QStringView text)
{
    // The value is truncated toward zero, then saturated: "3.9" gives 3, "-3.9" gives -3, and
    // "1e12" gives 2147483647.
    const double v = std::trunc(ReadDouble(text));
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

}

QString MoodColor::KindName(int32_t type)
{
    switch (type) {
    case 1:
        return QStringLiteral("L*a*b*");
    case 2:
        return QStringLiteral("HLC");
    case 3:
        return QStringLiteral("RGB");
    case 4:
        return QStringLiteral("CMYK");
    default:
        return {};
    }
}

MoodColor::MoodColor(const QString& name_, int32_t type_, int32_t red_, int32_t green_, int32_t blue_, double v1_,
                     double v2_, double v3_, double v4_, const QString& sysName_)
    : name(MoodFile::CleanName(name_)), type(type_), red(red_), green(green_), blue(blue_), v1(v1_), v2(v2_), v3(v3_),
      v4(v4_), sysName(type_ >= 1 && type_ <= 4 ? KindName(type_) : MoodFile::CleanName(sysName_))
{
}

QString MoodColor::SaveString() const
{
    using namespace MoodFile;
    const QChar f(FieldSeparator);
    // The names are cleaned again because the public fields can be set after construction or read
    // unclean from a file.
    return CleanName(name) + f + IntText(type) + f + IntText(red) + f + IntText(green) + f + IntText(blue) + f +
           DoubleText(v1) + f + DoubleText(v2) + f + DoubleText(v3) + f + DoubleText(v4) + f +
           (type >= 1 && type <= 4 ? KindName(type) : CleanName(sysName));
}

bool MoodColor::FromSaveString(QStringView line, MoodColor& out, QString* error)
{
    using namespace MoodFile;
    // A line is read from its first ten fields; any further fields are ignored.
    const auto fields = line.split(QChar(FieldSeparator));
    if (fields.size() < 10) {
        if (error)
            *error = QStringLiteral("Eine Farbzeile hat %1 statt 10 Feldern.").arg(fields.size());
        return false;
    }
    // The colour is built in a local, so out is replaced only as a whole.
    MoodColor c;
    c.name = fields[0].toString();
    c.type = ReadInt(fields[1]);
    c.red = ReadInt(fields[2]);
    c.green = ReadInt(fields[3]);
    c.blue = ReadInt(fields[4]);
    c.v1 = ReadDouble(fields[5]);
    c.v2 = ReadDouble(fields[6]);
    c.v3 = ReadDouble(fields[7]);
    c.v4 = ReadDouble(fields[8]);
    c.sysName = fields[9].toString();
    out = std::move(c);
    return true;
}

QStringList MoodColor::ListRow() const
{
    return {name, QString::number(red), QString::number(green), QString::number(blue)};
}

QString MoodColor::GetPDFData() const
{
    using NumberText::Format;
    const QString gap = QStringLiteral("  ");
    QString label;
    switch (type) {
    case 0:
        label = sysName + QStringLiteral(" / ") + name;
        break;
    case 1:
        label = QStringLiteral("L*a*b* ") + Format(v1, u"###.00") + gap + Format(v2, u"-###.00") + gap +
                Format(v3, u"-###.00");
        break;
    case 2:
    // Kinds 2 and 3 share one layout of three integers and differ only in the prefix.
    case 3:
        label = (type == 2 ? QStringLiteral("HLC     ") : QStringLiteral("RGB     ")) + Format(v1, u"###") + gap +
                Format(v2, u"###") + gap + Format(v3, u"###");
        break;
    case 4:
        label = QStringLiteral("CMYK  ") + Format(v1, u"###") + gap + Format(v2, u"###") + gap + Format(v3, u"###") +
                gap + Format(v4, u"###");
        break;
    default:
        return {};
    }
    // The screen channels follow the label unclamped, as stored.
    return label + u'|' + QString::number(red) + u'.' + QString::number(green) + u'.' + QString::number(blue);
}

QString MoodColor::CLFString(const QString& exportName) const
{
    CompleteColor c;
    switch (type) {
    // Kind 0 stores its system's L*a*b* in v1..v3, so it is exported like kind 1. Unknown kinds
    // fall back to the screen RGB.
    case 0:
    case 1:
        // A system colour keeps the L*a*b* it has in its system; its screen RGB is clipped to
        // the working space's gamut.
        c.SetTo(ColorSetKind::Lab, v1, v2, v3, exportName);
        break;
    case 2:
        c.SetTo(ColorSetKind::HLC, v1, v2, v3, exportName);
        break;
    case 3:
        c.SetTo(ColorSetKind::RGB, v1, v2, v3, exportName);
        break;
    case 4:
        c.CMYKSetTo(float(v1), float(v2), float(v3), float(v4), false);
        break;
    default:
        c.SetTo(ColorSetKind::RGB, red, green, blue, exportName);
        break;
    }
    // The export name is prefixed here for every kind, with a tab (character 9) before the colour
    // data.
    return exportName + QChar(9) + c.CLFData();
}
