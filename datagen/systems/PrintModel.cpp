/*
 * Wraps LittleCMS handles behind void pointers, which keeps the header free of lcms2. PrintModel
 * turns CMYK percentages into Lab through a CMYK output profile, and LabToSRGB turns Lab into
 * unclipped sRGB. Two free functions compute ΔE*76 and Lab from D50 XYZ. Each class owns its
 * handles and frees them in its destructor, which is why copying is deleted.
 */
#include "PrintModel.h"

#include <lcms2.h>

#include <cmath>

PrintModel::PrintModel() = default;

PrintModel::~PrintModel()
{
    if (transform) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
    if (profile) cmsCloseProfile(static_cast<cmsHPROFILE>(profile));
}

bool PrintModel::Open(const QString& iccPath, QString* error)
{
    const QByteArray path = iccPath.toLocal8Bit();
    // The profile stays open for as long as the transform lives; the destructor closes both.
    cmsHPROFILE p = cmsOpenProfileFromFile(path.constData(), "r");
    if (!p) {
        if (error) *error = QStringLiteral("cannot read the ICC profile %1").arg(iccPath);
        return false;
    }
    if (cmsGetColorSpace(p) != cmsSigCmykData) {
        cmsCloseProfile(p);
        if (error) *error = QStringLiteral("%1 is not a CMYK profile").arg(iccPath);
        return false;
    }
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC,
                                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    // LittleCMS lets a profile be closed once a transform has been built from it.
    cmsCloseProfile(lab);
    if (!t) {
        cmsCloseProfile(p);
        if (error) *error = QStringLiteral("cannot evaluate the ICC profile %1").arg(iccPath);
        return false;
    }
    profile = p;
    transform = t;
    return true;
}

bool PrintModel::IsOpen() const { return transform != nullptr; }

// Precondition: Open succeeded, because the transform is used without a check.
void PrintModel::CMYKToLab(double c, double m, double y, double k, double& L, double& a, double& b) const
{
    const double in[4] = {c, m, y, k};  // TYPE_CMYK_DBL takes percentages
    cmsCIELab out{};
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), in, &out, 1);
    L = out.L;
    a = out.a;
    b = out.b;
}

LabToSRGB::LabToSRGB()
{
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    transform = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                   cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
}

LabToSRGB::~LabToSRGB()
{
    if (transform) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
}

void LabToSRGB::Convert(double L, double a, double b, double rgb[3]) const
{
    const cmsCIELab in{L, a, b};
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), &in, rgb, 1);
}

bool LabToSRGB::InGamut(double L, double a, double b) const
{
    double rgb[3];
    Convert(L, a, b, rgb);
    for (double v : rgb)
        if (!(v >= -0.001 && v <= 1.001)) return false;
    return true;
}

double DeltaE76(double L1, double a1, double b1, double L2, double a2, double b2)
{
    const double dL = L1 - L2, da = a1 - a2, db = b1 - b2;
    // Example: (50, 0, 0) against (53, 4, 0) gives sqrt(9 + 16) = 5.
    return std::sqrt(dL * dL + da * da + db * db);
}

void XYZToLabD50(double X, double Y, double Z, double& L, double& a, double& b)
{
    const double eps = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    auto f = [&](double t) { return t > eps ? std::cbrt(t) : (kappa * t + 16.0) / 116.0; };
    // The D50 white divides to 1 on each axis and gives L 100, a 0, b 0. Y 18.42 gives a cube root
    // of about 0.569, so L is about 50.
    const double fx = f(X / 96.42), fy = f(Y / 100.0), fz = f(Z / 82.49);
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}
