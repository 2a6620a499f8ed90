/*
 * Reads a CGATS text file line by line into header keywords, the field names of the data format
 * and the data rows, all kept as text. A small state machine switches on the BEGIN/END markers.
 * Reading stops at the first END_DATA, so only the first table is kept. Callers check ok() before
 * looking up columns.
 */
#include "Cgats.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Splits on spaces and tabs outside double quotes and drops the quotes. KEY "a b" gives KEY and a
// b, and "" still yields an empty field.
QStringList splitFields(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false, any = false;
    for (QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (any) out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out << cur;
    return out;
}

}

double CgatsTable::number(const QStringList& row, int col) const
{
    if (col < 0 || col >= row.size()) return 0;
    return row[col].toDouble();
}

CgatsTable ReadCgats(const QString& path)
{
    CgatsTable t;
    t.path = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        t.error = QStringLiteral("cannot open %1").arg(path);
        return t;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    enum { Head, Format, Data } state = Head;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line == QLatin1String("BEGIN_DATA_FORMAT")) { state = Format; continue; }
        if (line == QLatin1String("END_DATA_FORMAT")) { state = Head; continue; }
        if (line == QLatin1String("BEGIN_DATA")) { state = Data; continue; }
        if (line == QLatin1String("END_DATA")) break;
        if (state == Head) {
            const QStringList kv = splitFields(line);
            if (kv.size() >= 2) t.keywords.insert(kv.first(), kv.mid(1).join(u' '));
        } else if (state == Format) t.fields << splitFields(line);
        else if (state == Data) {
            QStringList row = splitFields(line);
            // Rows shorter than the format, and rows seen before any format, are dropped. Any
            // column index below fields.size() is therefore present in every kept row.
            if (row.size() >= t.fields.size() && !t.fields.isEmpty()) t.rows.push_back(row);
        }
    }
    if (t.fields.isEmpty() || t.rows.empty()) t.error = QStringLiteral("no data table in %1").arg(path);
    return t;
}
