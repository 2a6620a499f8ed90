#pragma once
#include <QString>
#include <memory>

// A CMYK printing condition as an ICC output profile, evaluated with LittleCMS:
// CMYK percentages to L*a*b* (D50, absolute colorimetric, so that the paper white keeps its
// measured tint). The profile is made from the characterization data by ArgyllCMS colprof
// (see datagen/make-data.sh).
class PrintModel {
public:
    PrintModel();
    ~PrintModel();
    PrintModel(const PrintModel&) = delete;
    PrintModel& operator=(const PrintModel&) = delete;

    bool Open(const QString& iccPath, QString* error = nullptr);
    bool IsOpen() const;
    void CMYKToLab(double c, double m, double y, double k, double& L, double& a, double& b) const;

private:
    void* profile = nullptr;
    void* transform = nullptr;
};

// L*a*b* (D50) to sRGB (0..1, unclipped), relative colorimetric; for previews and gamut tests.
class LabToSRGB {
public:
    LabToSRGB();
    ~LabToSRGB();
    LabToSRGB(const LabToSRGB&) = delete;
    LabToSRGB& operator=(const LabToSRGB&) = delete;

    void Convert(double L, double a, double b, double rgb[3]) const;
    // True when every channel lies within 0..1 (with a small tolerance).
    bool InGamut(double L, double a, double b) const;

private:
    void* transform = nullptr;
};

// CIE 1976 colour difference.
double DeltaE76(double L1, double a1, double b1, double L2, double a2, double b2);
// XYZ (scaled to 100, D50) to L*a*b* (D50 white of ICC: 96.42, 100, 82.49).
void XYZToLabD50(double X, double Y, double Z, double& L, double& a, double& b);
