/*
 * Builds Qt file-dialog name filters and extension checks from a FileType's semicolon-separated
 * extension text, and keeps three fixed sets of types. Each set is a function-local static built
 * on its first use; the accessors hand out references to its members, which live until the program
 * ends.
 */
#include "systems/FileTypes.h"

// Splits on ';', then trims and lowercases each part, so ".txt; .js" gives ".txt" and ".js".
QStringList FileType::extensionList() const
{
    QStringList out;
    for (const QString& e : extensions.split(u';', Qt::SkipEmptyParts)) {
        const QString t = e.trimmed().toLower();
        // A part of only spaces survives SkipEmptyParts but is empty once trimmed, so it is
        // dropped here.
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Each extension becomes a "*" glob, and ".*" becomes a bare "*". For example, jpg gives "jpg
// (*.jfif *.jpe *.jpeg *.jpg)".
QString FileType::nameFilter() const
{
    QStringList globs;
    for (const QString& e : extensionList())
        globs << (e == u".*" ? QStringLiteral("*") : u'*' + e);
    return name + QStringLiteral(" (") + globs.join(u' ') + u')';
}

// The match ignores case. A ".*" entry accepts every name, even an empty one.
bool FileType::accepts(const QString& fileName) const
{
    for (const QString& e : extensionList()) {
        if (e == u".*")
            return true;
        // The length check refuses a name that is nothing but the extension: ".png" itself is not
        // a png file.
        if (fileName.endsWith(e, Qt::CaseInsensitive) && fileName.size() > e.size())
            return true;
    }
    return false;
}

namespace FileTypes {

namespace {
// Member order has no effect on lookup, since each accessor names its member directly.
struct Set {
    FileType text{QStringLiteral("text"), QStringLiteral(".txt; .js"), QStringLiteral("TEXT"), QStringLiteral("R*ch")};
    FileType png{QStringLiteral("png"), QStringLiteral(".png"), QString(), QStringLiteral("????")};
    FileType clf{QStringLiteral("Farbliste mit L*a*b*-Werten"), QStringLiteral(".clf"), QStringLiteral("TEXT"),
                 QStringLiteral("????")};
    FileType all{QStringLiteral("All files"), QStringLiteral(".*"), QStringLiteral("????"), QStringLiteral("????")};
    FileType rgb{QStringLiteral("Farbliste mit RGB-Werten"), QStringLiteral(".usr"), QStringLiteral("TEXT"),
                 QStringLiteral("????")};
    FileType harmonie{QStringLiteral("Harmonie"), QStringLiteral(".har"), QStringLiteral("TEXT"), QStringLiteral("????")};
};
const Set& set()
{
    // This is built once, on the first call from _Initialize or any accessor.
    static const Set s;
    return s;
}
}

// Calling this builds the set ahead of the first lookup. It does nothing else.
void _Initialize() { set(); }
const FileType& Text() { return set().text; }
const FileType& Png() { return set().png; }
const FileType& Clf() { return set().clf; }
const FileType& All() { return set().all; }
const FileType& Rgb() { return set().rgb; }
const FileType& Harmonie() { return set().harmonie; }

// With two or more types, a combined filter comes first. For Text and Png the result is "text, png
// (*.txt *.js *.png)", then "text (*.txt *.js)", then "png (*.png)". One type yields only its own
// filter, and an empty list yields an empty list.
QStringList Filter(const QList<FileType>& types)
{
    QStringList out;
    if (types.size() > 1) {
        QStringList names, globs;
        for (const FileType& t : types) {
            names << t.name;
            for (const QString& e : t.extensionList())
                globs << (e == u".*" ? QStringLiteral("*") : u'*' + e);
        }
        out << names.join(QStringLiteral(", ")) + QStringLiteral(" (") + globs.join(u' ') + u')';
    }
    for (const FileType& t : types)
        out << t.nameFilter();
    return out;
}

}

namespace TVRFileTypes {
namespace {
struct Set {
    FileType pdf{QStringLiteral("PDFFile"), QStringLiteral(".pdf"), QStringLiteral("pdf "), QStringLiteral("QXMV")};
    FileType vms{QStringLiteral("DeviviViri File"), QStringLiteral(".nvms"), QStringLiteral("nVMS"),
                 QStringLiteral("QXMV")};
    FileType bcs{QStringLiteral("Binäre Farbsystemdatei"), QStringLiteral(".bcs"), QStringLiteral("????"),
                 QStringLiteral("????")};
};
const Set& set()
{
    static const Set s;
    return s;
}
}
void _Initialize() { set(); }
const FileType& PDFFile() { return set().pdf; }
const FileType& VMSFile() { return set().vms; }
const FileType& Bcs() { return set().bcs; }
}

namespace droptypes {
namespace {
struct Set {
    FileType jpg{QStringLiteral("jpg"), QStringLiteral(".jfif;.jpe;.jpeg;.jpg"), QStringLiteral("JPEG"),
                 QStringLiteral("prvw")};
    FileType png{QStringLiteral("png"), QStringLiteral(".png"), QStringLiteral("PNGf"), QStringLiteral("ogle")};
    FileType tif{QStringLiteral("tif"), QStringLiteral(".jfx;.tif;.tiff"), QStringLiteral("TIFF"), QStringLiteral("????")};
    FileType bmp{QStringLiteral("bmp"), QStringLiteral(".pbm"), QStringLiteral("PPGM"), QStringLiteral("GKON")};
    FileType txt{QStringLiteral("txt"),
                 QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt"),
                 QStringLiteral("TEXT"), QStringLiteral("????")};
    FileType bcs{QStringLiteral("Binäre Farbsystemdatei"), QStringLiteral(".bcs"), QStringLiteral("bcs "),
                 QStringLiteral("QXMV")};
};
const Set& set()
{
    static const Set s;
    return s;
}
}
void _Initialize() { set(); }
const FileType& jpg() { return set().jpg; }
const FileType& png() { return set().png; }
const FileType& tif() { return set().tif; }
const FileType& bmp() { return set().bmp; }
const FileType& txt() { return set().txt; }
const FileType& bcs() { return set().bcs; }
QString All() { return QStringLiteral("jpg;png;tif;bmp;txt;#k_desc_bcs;"); }
}
