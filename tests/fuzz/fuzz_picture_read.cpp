// Any bytes read as a picture, as the designer kit reads pictures and masks and the manager
// reads artwork: the whole decode never crashes, and a picture it accepts has pixels and can
// serve as a mask for a region legend.
#include "designer/RegionLegend.h"
#include "platform/pictures/ImageRead.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The image plugins (JPEG, TIFF, ...) come with the application object.
    static QGuiApplication app(*argc, *argv);
    QImageReader::setAllocationLimit(32); // megabytes: a header may claim any size
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString why;
    const QImage picture = ImageRead::Read(&buffer, &why);
    if (picture.isNull() == why.isEmpty())
        __builtin_trap(); // a refusal always says why, an accepted picture never does
    if (picture.isNull())
        return 0;
    if (picture.width() <= 0 || picture.height() <= 0)
        __builtin_trap();
    RegionLegend::Legend legend = RegionLegend::Parse("ge\tkey\nRot\t255000000\nGrau\t128128128\n");
    RegionLegend::CheckAgainstMask(legend, picture.convertToFormat(QImage::Format_RGB32));
    return 0;
}
