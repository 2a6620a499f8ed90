#pragma once
#include "platform/pdf/PDFCanvas.h"
#include "platform/pdf/PDFObjects.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A document of pages with its information strings. Render() walks the pages through
// any canvas; SavePDF() writes an uncompressed PDF 1.5 file with the standard fonts.
class PDFDocument {
public:
    QString Author;
    QString Title;
    QString Subject;
    QString CreatorApp;
    QString ProducerApp;

    void AppendPage(const PDFPagePtr& page) { Pages.append(page); }
    void AppendPages(const QList<PDFPagePtr>& pages) { Pages.append(pages); }

    QList<PDFPagePtr> Pages;

    void Render(PDFCanvas& canvas) const;

    // The file's bytes, or an empty array when the writer failed (error set).
    QByteArray ToPDFBytes(QString* error = nullptr) const;

    // Writes the file through a temporary file in the same folder, so a failure
    // leaves an earlier file of that name as it was. False, with a reason, on failure.
    bool SavePDF(const QString& path, QString* error = nullptr) const;

    // Renders one object, with the page height for coordinate conversion.
    static void RenderObject(const PDFObject& object, PDFCanvas& canvas);
};
