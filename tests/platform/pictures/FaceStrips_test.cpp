#include "../../support/FaceLook.h"

#include "platform/pictures/Pictures.h"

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

}  // namespace
