#include "reports/PDFTVR.h"
#include "reports/ReportFields.h"

#include <QDir>
#include <QFileInfo>

namespace PDFTVR {

namespace {
constexpr int kRowsPerPage = 42;
const QChar kSeparator(5);

struct Layout {
    QVector<double> columns;
};

Layout LayoutFor(const QString& mode)
{
    if (mode == QLatin1String("CMYK"))
        return {{72, 310, 340, 370, 400, 450, 490}};
    if (mode == QLatin1String("RGB"))
        return {{72, 320, 350, 380, 450, 490}};
    return {{72, 250, 450, 490}};
}

// The fields of a row in the layout's columns. A row with fewer fields than the
// layout (a colour without a match has its name, one empty value, the difference
// and the rating) keeps its difference and rating in their own columns instead of
// sliding them under the values.
QStringList Placed(const QString& row, int columns)
{
    QStringList fields = row.split(kSeparator);
    if (fields.size() >= columns || fields.size() < 3 || columns < 4)
        return fields;
    QStringList out;
    out << fields.first();
    const QStringList values = fields.mid(1, fields.size() - 3);
    for (int c = 0; c < columns - 3; ++c)
        out << (c < values.size() ? values.at(c) : QString());
    out << fields.at(fields.size() - 2) << fields.last();
    return out;
}
}

QString AllComparesPath(const QStringList& lines)
{
    const QString mode = ReportFields::At(lines, 0);
    QDir folder(ProgramFolder());
    QString sub = QStringLiteral("System Compares");
    if (mode == QLatin1String("CMYK"))
        sub += QStringLiteral("/To CMYKTavorin");
    else if (mode == QLatin1String("RGB"))
        sub += QStringLiteral("/To RGBTavorin");
    // The name comes from the systems' names: it is made safe, so the file stays in
    // its folder whatever those names hold.
    QString name = goodFilename(ReportFields::At(lines, 1));
    if (name.isEmpty())
        return QString();
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return folder.absoluteFilePath(sub + QLatin1Char('/') + name);
}

ReportOutcome ToPDF_ALLCompares(const QStringList& lines)
{
    const QColor black(0, 0, 0);
    const QColor grey(85, 90, 85);
    const QString mode = ReportFields::At(lines, 0);
    const QString heading = ReportFields::At(lines, 2);
    const QString frameTitle = ApplicationName(false, false) + QStringLiteral(" • ") +
                               QStringLiteral("Alle Farben vergleichen");
    const Layout layout = LayoutFor(mode);

    PDFDocument document;
    QList<PDFPagePtr> pages;
    auto startPage = [&]() {
        pages.append(NewPage());
        WriteHeadersAndFooters(*pages.back(), frameTitle);
        drawString(*pages.back(), heading, 72, 67, 10, grey, false, false, 0);
    };
    startPage();

    for (int i = 3; i < lines.size(); ++i) {
        const int k = (i - 3) % kRowsPerPage;
        if (k == 0 && i > 3)
            startPage();
        const double y = 97 + 15 * k;
        const QStringList fields = Placed(lines.at(i), layout.columns.size());
        for (int f = 0; f < layout.columns.size(); ++f)
            drawString(*pages.back(), f < fields.size() ? fields.at(f) : QString(), layout.columns.at(f), y, 10, black,
                       false, false, 0);
        YieldToEventLoop();
    }

    document.AppendPages(pages);
    document.Author = Author();
    document.Title = ReportFields::At(lines, 1);
    document.ProducerApp = ApplicationName(false, false);
    document.CreatorApp = ApplicationName(false, false);
    document.Subject = frameTitle;
    DocumentFinished(document);

    const QString file = AllComparesPath(lines);
    if (file.isEmpty()) {
        TellUser(QStringLiteral("Die Datei kann nicht gespeichert werden."));
        return ReportOutcome::Failed;
    }
    // The shell makes these folders at start-up; one removed since is made again.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return SaveAsPDFandLaunch(file, document);
}

}
