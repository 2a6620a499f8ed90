// Any bytes as the five print tables of the program folder (the two CMYK-to-L*a*b* tables and
// the three handbook tables: the input's parts between "#TABLE#" markers, in that order), read at start-up
// and then used as the colour engine uses them: CMYK set through the conversion tables and
// L*a*b* colours given the handbooks' nearest CMYK. Nothing crashes and every colour stays finite.
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "colour/RGBSpaceConstants.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

namespace {

bool finite(double v) { return std::isfinite(v); }

void CheckColour(const CompleteColor& c)
{
    if (!finite(c.L()) || !finite(c.a) || !finite(c.b) || !finite(c.C) || !finite(c.H))
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir* folder = [] {
        ColorEngineSetup::BuildCMYKSTEPS();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        auto* dir = new QTemporaryDir();
        QDir(dir->path()).mkpath(QStringLiteral("Colour Systems"));
        CSFiles::xparent = dir->path();
        return dir;
    }();
    static const QString files[] = {QStringLiteral("tvrcmyk2labZJX.bcs"), QStringLiteral("tvrcmyk2labKZQ.bcs"),
                                    QStringLiteral("velkorbuch K.bcs"), QStringLiteral("velkorbuch N.bcs"),
                                    QStringLiteral("velkorbuch Z.bcs")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> parts;
    for (qsizetype from = 0;;) {
        const qsizetype at = bytes.indexOf("#TABLE#", from);
        parts << bytes.mid(from, at < 0 ? -1 : at - from);
        if (at < 0)
            break;
        from = at + 7;
    }
    for (int i = 0; i < 5; ++i) {
        QFile f(folder->path() + QStringLiteral("/Colour Systems/") + files[i]);
        if (i < parts.size()) {
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            f.write(parts[i]);
        } else {
            f.remove();
        }
    }
    CSFiles::ReadCMYKTavorinValues();
    CSFiles::TakeDataProblems();

    // CMYK through the conversion tables, over a coarse grid and the corners.
    for (int k = 0; k <= 100; k += 50)
        for (int y = 0; y <= 100; y += 25)
            for (int m = 0; m <= 100; m += 25)
                for (int c = 0; c <= 100; c += 25) {
                    CompleteColor colour;
                    colour.CMYKSetTo(float(c), float(m), float(y), float(k), true);
                    CheckColour(colour);
                    colour.updateCMYKs();
                }
    // L*a*b* colours given the nearest patch of each handbook.
    static const double labs[][3] = {{0, 0, 0}, {100, 0, 0}, {50, 60, -40}, {5, 2, 1}, {75, -80, 90}, {31, 10, -70}};
    for (const auto& lab : labs) {
        EasyColor e(lab[0], lab[1], lab[2], QStringLiteral("x"));
        for (int grade = 0; grade < 4; ++grade)
            ColorEngineSetup::Lab2CMYK(e, grade, true);
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), lab[0], lab[1], lab[2], QString());
        ColorEngineSetup::Lab2CMYK(c, true);
        CheckColour(c);
    }
    return 0;
}
