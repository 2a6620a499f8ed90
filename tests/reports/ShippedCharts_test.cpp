#include "PdfToolsForTests.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The charts the PDF test files window lists: valid PDF 1.5 files with standard fonts,
// each with the info text and artwork the window shows for its name.
TEST(ShippedCharts, EveryChartIsValidAndHasItsInfo)
{
    const QDir data(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
    int charts = 0;
    for (const char* folder : {"pdf/swatchbooks", "pdf/tavorins"}) {
        const QFileInfoList files = QDir(data.filePath(folder)).entryInfoList({"*.pdf"}, QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << folder;
        for (const QFileInfo& f : files) {
            ++charts;
            const QString path = f.absoluteFilePath();
            EXPECT_EQ(PdfTools::Header(path), QByteArray("%PDF-1.5")) << path.toStdString();
            const QString info = data.filePath("Colour Systems/Info/" + f.completeBaseName());
            EXPECT_TRUE(QFileInfo::exists(info + ".txt")) << info.toStdString();
            EXPECT_TRUE(QFileInfo::exists(info + ".jpg")) << info.toStdString();
            if (!PdfTools::HaveAll())
                continue;
            QString out;
            EXPECT_TRUE(PdfTools::QpdfCheck(path, &out)) << path.toStdString() << out.toStdString();
            for (const auto& font : PdfTools::Fonts(path))
                EXPECT_TRUE(font.name.startsWith("Helvetica") && !font.embedded) << font.name.toStdString();
            EXPECT_TRUE(PdfTools::Text(path, 1).contains(f.completeBaseName())) << path.toStdString();
        }
    }
    EXPECT_GE(charts, 5);
}

// The CMYK chart is drawn in process colours, not RGB.
TEST(ShippedCharts, CmykChartUsesDeviceCmyk)
{
    QFile f(QStringLiteral(TAVORIN_SOURCE_DIR "/data/pdf/tavorins/CMYK Tafel Kunstdruck.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(" k\n") || bytes.contains(" k\r"));
}

}
