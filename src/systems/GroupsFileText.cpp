/*
 * Produces, writes and reads back the XML text that stores the colour-system groups. The header
 * line and the root element are written by hand around the output of QXmlStreamWriter. ParseGroups
 * takes the first start element as the root and reads each library or group element under it into
 * one colorsystemsGroup, with its system entries. If the XML is not well-formed or has no root, it
 * falls back to the line-based reader and returns false.
 */
#include "systems/GroupsManager.h"

#include "platform/text/LineSplitter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// The groups file's text: the default text, writing the groups and reading them back.
namespace GroupsManager {

namespace {

// DefaultText and GroupsText put this line in by hand. The writer never starts a document here, so
// it writes no declaration of its own.
const QString headerLine = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf8\"?>");

// "\r\n" is replaced first so that it becomes one '\r', not two. For example, "a \r\n b\n" becomes
// "a\rb\r".
QString readElementTextTrimmedLines(QXmlStreamReader& r)
{
    QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(u'\n', u'\r');
    QStringList lines = t.split(u'\r');
    for (QString& l : lines)
        l = l.trimmed();
    return lines.join(u'\r');
}

// The five values are stored in a fixed order: name, files, type, count, enabled. A child that is
// missing leaves its slot empty, and a repeated child keeps its last text. Tag names ignore case.
void readSystem(QXmlStreamReader& r, colorsystemsGroup& g)
{
    QStringList values(5);
    while (r.readNextStartElement()) {
        const auto n = r.name();
        int slot = -1;
        if (n.compare(u"name", Qt::CaseInsensitive) == 0) slot = 0;
        else if (n.compare(u"files", Qt::CaseInsensitive) == 0) slot = 1;
        else if (n.compare(u"type", Qt::CaseInsensitive) == 0) slot = 2;
        else if (n.compare(u"count", Qt::CaseInsensitive) == 0) slot = 3;
        else if (n.compare(u"enabled", Qt::CaseInsensitive) == 0) slot = 4;
        if (slot >= 0)
            values[slot] = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else
            r.skipCurrentElement();
    }
    // One entry is added per system element, even when all five values are empty.
    g.elements.emplace_back(values);
}

// This reads the children of one library or group element until its end tag. Name, grouptype and
// artwork keep the last value read.
void readBlock(QXmlStreamReader& r, colorsystemsGroup& g)
{
    while (r.readNextStartElement()) {
        const auto n = r.name();
        if (n.compare(u"name", Qt::CaseInsensitive) == 0) {
            g.name = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (n.compare(u"description", Qt::CaseInsensitive) == 0) {
            g.description = readElementTextTrimmedLines(r);
        } else if (n.compare(u"artwork", Qt::CaseInsensitive) == 0) {
            g.setArtwork(r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else if (n.compare(u"contents", Qt::CaseInsensitive) == 0) {
            // Inside contents, only system elements are read, and anything else is skipped whole.
            while (r.readNextStartElement()) {
                if (r.name().compare(u"system", Qt::CaseInsensitive) == 0)
                    readSystem(r, g);
                else
                    r.skipCurrentElement();
            }
        } else if (n.compare(u"indexes", Qt::CaseInsensitive) == 0) {
            const auto p = colorsystemsGroup::ParsePositions(
                r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            // Positions are appended, so several indexes elements add up rather than replace one
            // another.
            g.indexes.insert(g.indexes.end(), p.begin(), p.end());
        } else if (n.compare(u"grouptype", Qt::CaseInsensitive) == 0) {
            g.grouptype = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            r.skipCurrentElement();
        }
    }
}

// The line-by-line reading of the groups file: blocks between "<library>"/"</library>" and
// "<group>"/"</group>" lines. Used for files that are not well-formed XML.
void parseLines(const QString& text, std::vector<colorsystemsGroup>& groups)
{
    // An opening line starts a fresh block and drops any block left unclosed. A closing line with
    // no open block is ignored, as are lines outside blocks. The stored block holds its opening
    // line but not its closing line.
    QStringList block;
    bool open = false;
    for (const QString& raw : LineSplitter::Split(text)) {
        const QString line = raw.trimmed();
        const bool opens = line.compare(QLatin1String("<library>"), Qt::CaseInsensitive) == 0 ||
                           line.compare(QLatin1String("<group>"), Qt::CaseInsensitive) == 0;
        const bool closes = line.compare(QLatin1String("</library>"), Qt::CaseInsensitive) == 0 ||
                            line.compare(QLatin1String("</group>"), Qt::CaseInsensitive) == 0;
        if (opens) {
            block = QStringList{line};
            open = true;
        } else if (closes && open) {
            groups.emplace_back(block);
            block.clear();
            open = false;
        } else if (open) {
            block << line;
        }
    }
}

}

// The text has the library block first, then three groups typed L*a*b*, RGB and CMYK, in that
// order. Each tag sits on its own line, so parseLines can read this text as well.
QString DefaultText()
{
    const QString printers = QStringLiteral(
        "Diese Gruppe enthält RGB/Lab-Farbraumtabellen für RGB-Farbdrucker (Nicht-Postscript).");
    const QStringList lines{
        headerLine,
        QStringLiteral("<root>"),
        QStringLiteral("<library>"),
        QStringLiteral("<name>Alle Systeme</name>"),
        QStringLiteral("<description>Diese Gruppe enthält alle in der Software verfügbaren Farbsysteme.</description>"),
        QStringLiteral("<artwork>library</artwork>"),
        QStringLiteral("<contents></contents>"),
        QStringLiteral("</library>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>Farbsysteme</name>"),
        QStringLiteral("<description>") + printers + QStringLiteral("</description>"),
        QStringLiteral("<artwork>clfgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>L*a*b*</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>RGB Drucktabellen</name>"),
        QStringLiteral("<description>") + printers + QStringLiteral("</description>"),
        QStringLiteral("<artwork>rgbgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>RGB</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("<group>"),
        QStringLiteral("<name>CMYK Drucktabellen</name>"),
        QStringLiteral("<description>Diese Gruppe enthält CMYK/Lab-Farbraumtabellen für CMYK-Druckverfahren "
                       "und CMYK-Drucker (Postscript).</description>"),
        QStringLiteral("<artwork>cmykgroup</artwork>"),
        QStringLiteral("<indexes></indexes>"),
        QStringLiteral("<grouptype>CMYK</grouptype>"),
        QStringLiteral("</group>"),
        QStringLiteral("</root>"),
    };
    // Lines are joined with '\r', the same line end that readElementTextTrimmedLines produces.
    return lines.join(u'\r');
}

// The writer appends straight onto s, after the header and "<root>". The closing root tag is added
// once the writer's scope has ended.
QString GroupsText(const std::vector<colorsystemsGroup>& groups)
{
    QString s = headerLine + QStringLiteral("\r<root>\r");
    {
        QXmlStreamWriter w(&s);
        for (const colorsystemsGroup& g : groups)
            g.writeXml(w);
    }
    s += QStringLiteral("</root>");
    return s;
}

// The output vector is cleared first, so nothing from an earlier call survives.
bool ParseGroups(const QString& text, std::vector<colorsystemsGroup>& groups)
{
    groups.clear();
    QXmlStreamReader r(text);
    bool sawRoot = false;
    while (!r.atEnd() && !r.hasError()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (!sawRoot) {
            sawRoot = true; // the root element, whatever its name
            continue;
        }
        // A library or group element nested below another kind of element is skipped together with
        // that element.
        const auto n = r.name();
        if (n.compare(u"library", Qt::CaseInsensitive) == 0 || n.compare(u"group", Qt::CaseInsensitive) == 0) {
            colorsystemsGroup g;
            readBlock(r, g);
            // A block cut short by an XML error is not kept. Its partial content is dropped and
            // the parse falls through to the line reader.
            if (r.hasError())
                break;
            groups.push_back(std::move(g));
        } else {
            r.skipCurrentElement();
        }
    }
    // Success needs both no error and a root. Empty text has no root, so it returns false and the
    // line reader finds nothing.
    if (!r.hasError() && sawRoot)
        return true;
    // Groups read before the error are discarded, and the whole text is read again line by line.
    // The result is false even when the line reader finds groups.
    groups.clear();
    parseLines(text, groups);
    return false;
}

}
