#pragma once
#include "platform/pdf/PDFCanvas.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

// Draws into a libharu document and hands back the finished file: uncompressed,
// PDF 1.5, Helvetica and Symbol as unembedded standard fonts, pictures as JPEG.
class HaruCanvas : public PDFCanvas {
public:
    HaruCanvas();
    ~HaruCanvas() override;
    HaruCanvas(const HaruCanvas&) = delete;
    HaruCanvas& operator=(const HaruCanvas&) = delete;

    // Information strings; call before Finish().
    void SetInfo(const QString& author, const QString& title, const QString& subject, const QString& creator,
                 const QString& producer);

    void BeginPage(double width, double height) override;
    void EndPage() override;
    void DrawText(const TextLine& line) override;
    void DrawImage(const QImage& image, double left, double top, double width, double height) override;
    void DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                  int capStyle) override;
    void DrawRect(const Shape& shape) override;
    void DrawRoundRect(const Shape& shape) override;
    void DrawOval(const Shape& shape) override;

    // The file's bytes with a "%PDF-1.5" header; empty when the writer reported an error.
    QByteArray Finish(QString* error = nullptr);

    // How many pictures were encoded as JPEG so far: a picture drawn again, on any page, is
    // embedded once and drawn from that one image.
    int PicturesEncoded() const;

    // JPEG quality of embedded pictures.
    static constexpr int kJpegQuality = 92;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
