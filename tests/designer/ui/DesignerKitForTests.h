#pragma once
// The small picture kit of the colour designer tests: a 90 x 60 scene "Alpha" with two regions
// and its legend, "Beta" without a legend and "Gamma", a file that is no picture.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace {

constexpr QRgb kWall = 0xC80000;
constexpr QRgb kDoor = 0x00C800;

// A 90 x 60 scene: wall (left two thirds, shaded), door (right third), a black strip (no region).
inline void writeKit(const QString& root)
{
    const QString pics = root + "/Images/Pictures", masks = root + "/Images/Masks", thumbs = root + "/Images/Thumbs";
    for (const QString& d : {pics, masks, thumbs})
        QDir().mkpath(d);
    QImage picture(90, 60, QImage::Format_RGB32);
    QImage mask(90, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) {
            picture.setPixel(x, y, qRgb(120 + x, 110 + y, 90 + (x + y) / 2));
            mask.setPixel(x, y, 0xFF000000u | (y >= 55 ? 0u : (x < 60 ? kWall : kDoor)));
        }
    picture.save(pics + "/Alpha.png");
    mask.save(masks + "/Alpha_mask.png");
    QFile legend(masks + "/Alpha_masks.txt");
    legend.open(QIODevice::WriteOnly);
    legend.write("ge|en\n200000000   Wand|Wall\n000200000   T\xc3\xbcr|Door\n");
    legend.close();
    picture.save(pics + "/Beta.png"); // no legend: its mask is written blank by the scan
    QFile broken(pics + "/Gamma.png");
    broken.open(QIODevice::WriteOnly);
    broken.write("no picture");
}

}
