#pragma once
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "colour/RGBSpaceConstants.h"
#include "colour/doubleEditFieldTarget.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

// Reaches the private parts of a colour record that the tests need to set up.
class CompleteColorTestAccess {
public:
    static void SetRaw(CompleteColor& c, double L) { c.mL = L; }
    static void SetXYZ(CompleteColor& c, double x, double y, double z)
    {
        c.x = x;
        c.y = y;
        c.z = z;
    }
    static void RGBToLab(CompleteColor& c) { c.rgb2lab(); }
    static void LabToRGB(CompleteColor& c) { c.lab2rgb(); }
    static double Contrast(const CompleteColor& c) { return c.Contrast; }
};

// Puts the engine back to the state of a fresh start with the default working space
// and empty CMYK tables.
inline void ResetColourEngine()
{
    QLocale::setDefault(QLocale::c());
    ColorEngineSetup::BuildCMYKSTEPS();
    RGBSpaceConstants::BuildDefaultProfile(true);
    ColorEngineSetup::SetCalibrationCore();
    CSFiles::CMYK2LabValues.clear();
    CSFiles::CMYK2LabValuesAux.clear();
    CSFiles::Lab2CMYKArrayK.clear();
    CSFiles::Lab2CMYKArrayN.clear();
    CSFiles::Lab2CMYKArrayZ.clear();
}

class ColourEngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetColourEngine(); }
    void TearDown() override { ResetColourEngine(); }
};

// A numeric field that records what it was given and the bypass flag at that moment.
class FakeField : public doubleEditFieldTarget {
public:
    struct Call {
        char kind; // 'd' double value, 'i' whole number from double, 'n' whole number from int
        double value;
    };
    std::vector<Call> calls;
    std::vector<bool> bypassAtCall;
    std::vector<FakeField*>* log = nullptr; // shared order of calls across fields

    void setDoubleValue(double v) override { record('d', v); }
    void setIntValue(double v) override { record('i', v); }
    void setIntValue(int32_t v) override { record('n', v); }

private:
    void record(char k, double v)
    {
        calls.push_back({k, v});
        bypassAtCall.push_back(ByPassTextChange);
        if (log)
            log->push_back(this);
    }
};
