#include "../../support/FaceLook.h"

#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Frame k of a five-frame face strip (0 normal, 1 hover, 2 pressed, 3 disabled, 4 mask).
QImage frame(const QImage& strip, int k)
{
    const int h = strip.height() / 5;
    return strip.copy(0, k * h, strip.width(), h);
}

// Every face strip of the tool windows' picture buttons shows a disabled frame that reads as
// disabled beside its normal frame: dark tiles and coloured glyphs included.
TEST(FaceStrips, DisabledFramesLookDisabled)
{
    const char* names[] = {
        "colexport24", "compareall24", "emptyface24", "exportbcs24", "exportpdf24", "fsexpand24", "fscollapse24",
        "fsexpandtab20", "genmax", "gradientswitch", "harmoniesI20", "harmoniesPDF20", "harmoniesreset",
        "harmonyplay", "harmonystop", "infobubble24", "lock", "minus", "plus", "redobar", "undobar", "showMore",
        "showin3d24", "snormal", "sreverse", "cmnew", "cmopen", "cmsave", "cmplay", "cmstop", "tabadd",
        "tabdeleteall", "tabremove",
    };
    for (const char* name : names) {
        const QImage strip = Pictures::Get(QString::fromLatin1(name));
        ASSERT_FALSE(strip.isNull()) << name;
        ASSERT_EQ(strip.height() % 5, 0) << name;
        const QImage mask = frame(strip, 4);
        const QString fault = FaceLook::DisabledLookFault(FaceLook::Measured(frame(strip, 0), mask),
                                                          FaceLook::Measured(frame(strip, 3), mask));
        EXPECT_TRUE(fault.isEmpty()) << name << ": " << fault.toStdString();
    }
}

// The disabled frame of an opaque strip is made a row at a time; it is the same frame the pixel
// by pixel fade makes (the one other formats still take), on faces of every size and colour.
TEST(FaceStrips, DisabledFrameRowByRowAsPixelByPixel)
{
    QRandomGenerator random(31);
    const QSize sizes[] = {{24, 24}, {20, 20}, {120, 20}, {1, 1}, {13, 7}};
    for (const QSize& size : sizes) {
        QImage strip(size.width(), size.height() * 5, QImage::Format_RGB32);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                strip.setPixel(x, y, random.generate() | 0xFF000000u);
        // Greys at both ends of the range and about the light grey the fade pulls towards.
        const QRgb edges[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0xDA, 0xDA, 0xDA), qRgb(0xD9, 0xDB, 0xDA)};
        for (int i = 0; i < 4; ++i)
            strip.setPixel(i % size.width(), i % size.height(), edges[i]);
        QImage plain = strip.convertToFormat(QImage::Format_ARGB32);
        Pictures::Painters::FadeDisabledFrame(strip, size.width(), size.height());
        Pictures::Painters::FadeDisabledFrame(plain, size.width(), size.height());
        EXPECT_EQ(strip, plain.convertToFormat(QImage::Format_RGB32)) << size.width() << "x" << size.height();
    }
}

}  // namespace
