/*
 * Reads ICC display profiles through the program's tag classes. tagTable parses the entry list
 * after the 128-byte header on each call, and every reader walks that list, building a tag object
 * from each entry's offset and size. ReadProfile gathers the white point, colorants, red tone
 * curve and 'chad' matrix into a Reading. NativePoints turns a Reading into chromaticities under
 * the display's own white, undoing D50 adaptation with the inverse of 'chad' or with Bradford.
 * DisplayProfileFiles walks folders and keeps the files DescribesRGBDisplay accepts, and
 * StandardFolders supplies the default folders.
 */
#include "profile/ProfileReader.h"

#include "colour/BradfordCAT.h"
#include "profile/iccTag_chad.h"
#include "profile/iccTag_desc.h"
#include "profile/iccTag_header.h"
#include "profile/iccTag_tXYZ.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace ProfileReader {

namespace {

// The D50 of the profile connection space, as ICC.1 gives it.
constexpr XYZ PCSD50{0.9642, 1.0, 0.8249};

// One row of the tag table: the four-character signature, then the offset and size of the tag
// data, both counted from the start of the file.
struct Entry {
    QString signature;
    qint64 offset = 0;
    qint64 size = 0;
};

// The tag table, cut to the entries the file holds; entries whose data does not lie
// inside the file are left out.
QList<Entry> tagTable(QIODevice& stream)
{
    QList<Entry> entries;
    const qint64 fileSize = stream.size();
    // The tag count sits at byte 128, right after the header, so 132 bytes is the header plus the
    // count.
    if (fileSize < 132 || !stream.seek(128))
        return entries;
    const QByteArray countBytes = stream.read(4);
    if (countBytes.size() != 4)
        return entries;
    // Each entry takes 12 bytes, so the stored count is capped by what fits. A 500-byte file
    // allows (500 - 132) / 12 = 30 entries, whatever the count says.
    const qint64 count = std::min<qint64>(qFromBigEndian<uint32_t>(countBytes.constData()), (fileSize - 132) / 12);
    const QByteArray table = stream.read(count * 12);
    // Only whole 12-byte entries are used, so a short read yields fewer entries.
    for (qint64 k = 0; k + 1 <= table.size() / 12; ++k) {
        const char* e = table.constData() + 12 * k;
        Entry entry;
        entry.signature = QString::fromLatin1(e, 4);
        entry.offset = qFromBigEndian<uint32_t>(e + 4);
        entry.size = qFromBigEndian<uint32_t>(e + 8);
        // Offset and size are unsigned 32-bit values held in qint64, so their sum cannot overflow
        // here.
        if (entry.offset + entry.size > fileSize)
            continue;
        entries.append(entry);
    }
    return entries;
}

// Case is ignored, so "RXYZ" matches "rXYZ".
bool is(const Entry& e, const char* signature)
{
    return e.signature.compare(QLatin1String(signature), Qt::CaseInsensitive) == 0;
}

// text and complete are outputs. Callers check complete before they use the returned X, Y and Z.
XYZ readXYZ(QIODevice& stream, const Entry& e, QString& text, bool& complete)
{
    iccTag_tXYZ tag;
    tag.Constructor(stream, e.offset, e.size, e.signature);
    tag.getInfo();
    text = tag.xyYString;
    complete = tag.complete();
    return {tag.X, tag.Y, tag.Z};
}

// x = X/(X+Y+Z) and y = Y/(X+Y+Z). D50 gives 0.9642/2.7891 ≈ 0.3457 and 1/2.7891 ≈ 0.3585. A zero
// or non-finite sum gives no chromaticity instead of a division.
std::optional<Chromaticity> chromaticity(const XYZ& v)
{
    const double s = (v.X + v.Y) + v.Z;
    if (s == 0 || !std::isfinite(s))
        return std::nullopt;
    return Chromaticity{v.X / s, v.Y / s};
}

// Column-vector 3x3 helpers.
using M3 = std::array<double, 9>;

// Adjugate over determinant, with m stored row by row. A determinant that is not finite or is
// smaller than 1e-9 in size counts as singular.
std::optional<M3> inverse(const M3& m)
{
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-9)
        return std::nullopt;
    const double k = 1 / det;
    return M3{(m[4] * m[8] - m[5] * m[7]) * k, (m[2] * m[7] - m[1] * m[8]) * k, (m[1] * m[5] - m[2] * m[4]) * k,
              (m[5] * m[6] - m[3] * m[8]) * k, (m[0] * m[8] - m[2] * m[6]) * k, (m[2] * m[3] - m[0] * m[5]) * k,
              (m[3] * m[7] - m[4] * m[6]) * k, (m[1] * m[6] - m[0] * m[7]) * k, (m[0] * m[4] - m[1] * m[3]) * k};
}

// Matrix times column vector; the rows are elements 0-2, 3-5 and 6-8.
XYZ times(const M3& m, const XYZ& v)
{
    return {m[0] * v.X + m[1] * v.Y + m[2] * v.Z, m[3] * v.X + m[4] * v.Y + m[5] * v.Z,
            m[6] * v.X + m[7] * v.Y + m[8] * v.Z};
}

double distance(const XYZ& a, const XYZ& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

// Bradford from D50 to the white w (Y scaled to 1), for column vectors.
std::optional<M3> bradfordFromD50(const XYZ& w)
{
    // The white is divided by its Y, so Y must be positive and X and Z must be finite.
    if (!(w.Y > 0) || !std::isfinite(w.X) || !std::isfinite(w.Z))
        return std::nullopt;
    const std::array<double, 9> k =
        BradfordCAT::AdaptationMatrix(PCSD50.X, PCSD50.Y, PCSD50.Z, w.X / w.Y, 1.0, w.Z / w.Y);
    // AdaptationMatrix works on row vectors: transpose.
    return M3{k[0], k[3], k[6], k[1], k[4], k[7], k[2], k[5], k[8]};
}

} // namespace

// Only the header's device class is checked; 'mntr' marks a display profile.
bool IsDisplayClassProfile(QIODevice& stream)
{
    if (stream.size() < 132)
        return false;
    iccTag_header header;
    header.Constructor(stream, 0, 128, QStringLiteral("Header"));
    header.getInfo();
    return header.iccClass.compare(QLatin1String("mntr"), Qt::CaseInsensitive) == 0;
}

bool IsDisplayClassProfile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && IsDisplayClassProfile(f);
}

bool DescribesRGBDisplay(QIODevice& stream)
{
    if (stream.size() < 132)
        return false;
    iccTag_header header;
    header.Constructor(stream, 0, 128, QStringLiteral("Header"));
    header.getInfo();
    if (header.iccClass.compare(QLatin1String("mntr"), Qt::CaseInsensitive) != 0 ||
        header.colourSpace.compare(QLatin1String("RGB "), Qt::CaseInsensitive) != 0)
        return false;
    // The header test comes first, so a profile that is not an RGB display is rejected before the
    // table is read. The table must then hold all six signatures.
    static const char* const needed[] = {"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"};
    const QList<Entry> entries = tagTable(stream);
    for (const char* signature : needed)
        if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return is(e, signature); }))
            return false;
    return true;
}

bool DescribesRGBDisplay(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && DescribesRGBDisplay(f);
}

QString ProfileDescription(QIODevice& stream, const QString& displayName)
{
    // Table order decides: the first 'desc' entry is returned, even when its description is empty.
    for (const Entry& e : tagTable(stream)) {
        if (!is(e, "desc"))
            continue;
        iccTag_desc tag;
        tag.Constructor(stream, e.offset, e.size, e.signature);
        tag.getInfo();
        return tag.iccDescription;
    }
    return displayName;
}

QString ProfileDescription(const QString& path)
{
    // The file name is the fallback when the file does not open or holds no 'desc'.
    const QString displayName = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return displayName;
    return ProfileDescription(f, displayName);
}

Reading ReadProfile(QIODevice& stream)
{
    Reading r;
    // Below 132 bytes, opened stays false and every optional stays empty.
    if (stream.size() < 132)
        return r;
    iccTag_header header;
    header.Constructor(stream, 0, 128, QStringLiteral("Header"));
    header.getInfo();
    // opened is set as soon as the header is read, whatever the table holds.
    r.opened = true;
    r.majorVersion = header.majorVersion;
    for (const Entry& e : tagTable(stream)) {
        QString text;
        bool complete = false;
        if (is(e, "wtpt") || is(e, "rXYZ") || is(e, "gXYZ") || is(e, "bXYZ")) {
            const XYZ v = readXYZ(stream, e, text, complete);
            // An incomplete XYZ tag is skipped, so an earlier complete entry of the same signature
            // keeps its value.
            if (!complete)
                continue;
            // Each comma expression stores both the value and its "x|y|Y" text.
            if (is(e, "wtpt"))
                r.white = v, r.whiteText = text;
            else if (is(e, "rXYZ"))
                r.red = v, r.redText = text;
            else if (is(e, "gXYZ"))
                r.green = v, r.greenText = text;
            else
                r.blue = v, r.blueText = text;
        } else if (is(e, "rTRC")) {
            iccTag_tTRC tag;
            tag.Constructor(stream, e.offset, e.size, e.signature);
            tag.getInfo();
            // Of the tone curves, only a complete 'rTRC' is kept.
            if (tag.complete)
                r.redCurve = tag;
        } else if (is(e, "chad")) {
            iccTag_chad tag;
            tag.Constructor(stream, e.offset, e.size, e.signature);
            tag.getInfo();
            if (tag.complete())
                r.chad = tag.matrix;
        }
    }
    return r;
}

Reading ReadProfile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ReadProfile(f);
}

WorkingSpacePoints NativePoints(const Reading& reading)
{
    WorkingSpacePoints p;
    std::optional<M3> back; // from the connection space to the display's own white
    std::optional<XYZ> white = reading.white;
    // A singular 'chad' gives no inverse, and control falls through to the Bradford test below.
    if (reading.chad)
        back = inverse(*reading.chad);
    if (back) {
        // With an invertible 'chad', the white is chad⁻¹ · D50, and this replaces any 'wtpt'.
        white = times(*back, PCSD50);
    } else if (reading.white && reading.red && reading.green && reading.blue) {
        const XYZ sum{(reading.red->X + reading.green->X) + reading.blue->X,
                      (reading.red->Y + reading.green->Y) + reading.blue->Y,
                      (reading.red->Z + reading.green->Z) + reading.blue->Z};
        const XYZ& w = *reading.white;
        // A white whose Y is not positive is compared as it stands, and bradfordFromD50 then
        // refuses it.
        const XYZ wn = w.Y > 0 ? XYZ{w.X / w.Y, 1.0, w.Z / w.Y} : w;
        // Ties count as D50. For example, colorants summing to (0.9642, 1, 0.8249) against a white
        // of (0.9505, 1, 1.089) are at distance 0 from D50, so Bradford from D50 to that white is
        // used.
        if (distance(sum, PCSD50) <= distance(sum, wn))
            back = bradfordFromD50(wn);
    }
    // With neither an invertible 'chad' nor a 'wtpt', no white chromaticity is given.
    if (white)
        p.white = chromaticity(*white);
    auto colorant = [&](const std::optional<XYZ>& v) -> std::optional<Chromaticity> {
        if (!v)
            return std::nullopt;
        // Without a matrix, the colorants are used as stored.
        return chromaticity(back ? times(*back, *v) : *v);
    };
    p.red = colorant(reading.red);
    p.green = colorant(reading.green);
    p.blue = colorant(reading.blue);
    // adapted also needs at least one colorant, because a matrix with no colorant to apply it to
    // changes nothing.
    p.adapted = back.has_value() && (reading.red || reading.green || reading.blue);
    return p;
}

QStringList DisplayProfileFiles(const QStringList& folders)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        // A folder that does not exist or is not a directory is skipped.
        if (!QFileInfo(folder).isDir())
            continue;
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo fi = it.nextFileInfo();
            // Hidden files and folders are neither listed nor entered (QDir::Hidden is not set).
            if (fi.isHidden())
                continue;
            files.append(fi.filePath());
        }
        // Sorting within each folder fixes the order; across folders, the order of the folders
        // given is kept.
        files.sort();
        for (const QString& f : files) {
            // The canonical path resolves links, so a file reached twice through links or repeated
            // folders is tested once. A file with no canonical path is skipped.
            const QString canonical = QFileInfo(f).canonicalFilePath();
            if (canonical.isEmpty() || seen.contains(canonical))
                continue;
            seen.insert(canonical);
            // The file is tested through its path as listed, not the canonical one.
            if (DescribesRGBDisplay(f))
                result.append(f);
        }
    }
    return result;
}

QStringList StandardFolders()
{
    const QByteArray env = qgetenv("TAVORIN_ICC_PATH");
    // A non-empty variable replaces the defaults entirely. Empty items are dropped, so "a::b"
    // gives "a" and "b".
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env).split(u':', Qt::SkipEmptyParts);
    QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // An unset or empty XDG_DATA_HOME falls back to ~/.local/share.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return {QStringLiteral("/usr/share/color/icc"), QStringLiteral("/usr/local/share/color/icc"),
            dataHome + QStringLiteral("/icc"), QDir::homePath() + QStringLiteral("/.color/icc")};
}

}
