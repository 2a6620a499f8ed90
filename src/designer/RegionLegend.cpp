/*
 * Reads a region legend from raw bytes. It decodes them, splits them into lines, finds the name
 * column in the header, and turns each later line into a Region whose colour comes from three
 * digit groups. Every malformed key or missing name adds a problem text. ReadFile feeds Parse from
 * a file; CheckAgainstMask takes the parsed legend and the mask picture and adds problems for keys
 * that name no region there. KeyColour and KeyOf convert between nine-digit keys and colours, and
 * KeyOf shows how a bad key was read.
 */
#include "designer/RegionLegend.h"
#include "platform/text/LineSplitter.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace RegionLegend {
namespace {

// Tries UTF-8 first; if any byte sequence is invalid, the whole text is read as Latin-1 instead,
// so a legend in either encoding gives readable names.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Reads up to three digits starting at from, stopping at the first non-digit or the key's end;
// none read gives 0. Fewer than three digits or a value above 255 clears *ok, which is never set
// back to true, so ok gathers the faults of all three groups. Example: "25" reads 25 with ok
// false, "300" reads 255 with ok false.
int groupValue(const QString& key, int from, bool* ok)
{
    int value = 0;
    int digits = 0;
    for (int i = from; i < from + 3 && i < key.size(); ++i) {
        const QChar c = key.at(i);
        // isDigit is also true for digits of other scripts, all of which lie above '9'; the second
        // test keeps only ASCII digits, so subtracting '0' gives the digit's value.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = value * 10 + (c.unicode() - '0');
        ++digits;
    }
    if (digits != 3)
        *ok = false;
    if (value > 255) {
        *ok = false;
        value = 255;
    }
    return value;
}

}

QRgb KeyColour(const QString& key, bool* wellFormed)
{
    // Any length other than nine is flagged, but the groups are still read: "12345" gives red 123,
    // green 45 (two digits) and blue 0.
    bool ok = key.size() == 9;
    const int r = groupValue(key, 0, &ok);
    const int g = groupValue(key, 3, &ok);
    const int b = groupValue(key, 6, &ok);
    if (wellFormed)
        *wellFormed = ok;
    // No alpha bits are set, so the result compares equal to mask pixels once their alpha byte is
    // removed, as CheckAgainstMask does.
    return (static_cast<QRgb>(r) << 16) | (static_cast<QRgb>(g) << 8) | static_cast<QRgb>(b);
}

QString KeyOf(QRgb colour)
{
    // Each channel is padded to three digits, so KeyOf(KeyColour(k)) gives back any well-formed k;
    // red 5, green 60, blue 255 gives "005060255".
    return QStringLiteral("%1%2%3")
        .arg(qRed(colour), 3, 10, QLatin1Char('0'))
        .arg(qGreen(colour), 3, 10, QLatin1Char('0'))
        .arg(qBlue(colour), 3, 10, QLatin1Char('0'));
}

Legend Parse(const QByteArray& bytes)
{
    Legend legend;
    // Set even for empty input, which keeps a parsed legend apart from the default one ReadFile
    // returns when the file cannot be read.
    legend.read = true;
    // Lines end at CR, LF or CRLF, as in every text file the program reads, so a legend saved
    // with CRLF gives the same names as one saved with LF.
    const QStringList lines = LineSplitter::Split(decode(bytes));
    const QStringList header = lines.value(0).split(QLatin1Char('|'));
    for (int i = 0; i < header.size(); ++i) {
        if (header.at(i) == QLatin1String("ge")) {
            legend.nameColumn = i;
            break;
        }
    }
    if (legend.nameColumn < 0)
        legend.problems << QStringLiteral("Zeile 1: Die Kopfzeile hat keine Spalte „ge“; die Bereiche haben keine Namen.");
    for (int n = 1; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        // Only the first 12 characters form the key, and blanks inside them are dropped, so "255
        // 000 000" reads as "255000000". A line with a blank key area is skipped without a
        // problem.
        QString key = line.left(12).trimmed();
        key.remove(QLatin1Char(' '));
        if (key.isEmpty())
            continue;
        Region region;
        region.line = n + 1;
        region.key = key;
        bool wellFormed = true;
        region.colour = KeyColour(key, &wellFormed);
        if (!wellFormed)
            legend.problems << QStringLiteral("Zeile %1: Der Schlüssel „%2“ hat nicht neun Ziffern (rrrgggbbb, je 0 bis 255); "
                                              "er wird als %3 gelesen.")
                                   .arg(region.line)
                                   .arg(key, KeyOf(region.colour));
        const QStringList names = line.mid(12).split(QLatin1Char('|'));
        if (legend.nameColumn >= 0 && legend.nameColumn < names.size())
            region.name = names.at(legend.nameColumn);
        // A missing name is only a problem when a ge column exists; otherwise the header problem
        // already covers it.
        if (region.name.isEmpty() && legend.nameColumn >= 0)
            legend.problems << QStringLiteral("Zeile %1: Der Bereich %2 hat keinen Namen.").arg(region.line).arg(key);
        legend.regions.append(region);
    }
    return legend;
}

Legend ReadFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return Parse(file.readAll());
}

void CheckAgainstMask(Legend& legend, const QImage& mask)
{
    QSet<QRgb> present;
    // RGB32 stores four bytes per pixel, so rows carry no padding and the pixels can be walked as
    // one array of width x height.
    const QImage m = mask.convertToFormat(QImage::Format_RGB32);
    const auto* bits = reinterpret_cast<const QRgb*>(m.constBits());
    const qsizetype count = static_cast<qsizetype>(m.width()) * m.height();
    // No pixel can have this value once alpha is removed, so the first pixel is always inserted;
    // skipping runs of equal pixels saves hash lookups on flat regions.
    QRgb lastSeen = 0x1000000u;
    for (qsizetype i = 0; i < count; ++i) {
        const QRgb c = bits[i] & 0xFFFFFFu;
        if (c != lastSeen) {
            present.insert(c);
            lastSeen = c;
        }
    }
    for (const Region& r : legend.regions) {
        // White and black keys are reported whether or not they occur in the mask, and are not
        // checked further.
        if (r.colour == 0xFFFFFFu || r.colour == 0)
            legend.problems << QStringLiteral("Zeile %1: Der Schlüssel %2 ist weiß oder schwarz und bezeichnet keinen Bereich.")
                                   .arg(r.line)
                                   .arg(r.key);
        else if (!present.contains(r.colour))
            legend.problems << QStringLiteral("Zeile %1: Der Schlüssel %2 kommt im Maskenbild nicht vor.")
                                   .arg(r.line)
                                   .arg(r.key);
    }
}

}
