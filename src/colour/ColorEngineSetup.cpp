/*
 * Holds the colour engine's working-space calibration and CMYK step tables, and maps CMYK
 * percentages to positions in the CMYK-to-L*a*b* tables. calibrateFrom checks a profile string
 * completely before it writes any global, so the calibration is replaced whole or not at all. A
 * static initializer builds the step tables and a default sRGB calibration before any start-up
 * code runs. On a single thread, ScopedCalibration can install a copied Calibration that the
 * header's accessors read in place of the globals.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/BradfordCAT.h"
#include "colour/CSFilesTables.h"
#include "colour/ColorMath.h"
#include "colour/DisplayProfile.h"
#include "colour/Matrix.h"
#include "colour/RGBSpaceConstants.h"

#include <algorithm>
#include <cmath>

namespace ColorEngineSetup {

std::shared_ptr<DisplayProfile> GeneralCalibrationProfile;
std::shared_ptr<Matrix> GeneralConversionMatrix;
double x_White = 0;
double y_White = 0;
double gk_gamma = 0;
Matrix3x3 rgb2xyz_3x3;
Matrix3x3 xyz2rgb_3x3;
std::array<double, 9> CatToD50{};
std::array<double, 9> CatFromD50{};

double k_epsilon = ColorMath::kEpsilon;
double k_kappa = ColorMath::kKappa;

std::vector<int32_t> TVR_STEP_CMY;
std::vector<int32_t> TVR_STEP_K;
std::vector<int32_t> KZQ_MIN_CMYK;

namespace {

bool allFinite(const std::array<double, 9>& m)
{
    return std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); });
}

// Builds a complete calibration and publishes it only when every part of it is usable,
// so a bad profile can never leave non-finite matrices behind.
bool calibrateFrom(const QString& profile)
{
    auto prof = std::make_shared<DisplayProfile>();
    if (!prof->SetFromString(profile) || !prof->IsUsable())
        return false;
    // The matrix is built from the chromaticities as written in the text form.
    auto mat = std::make_shared<Matrix>(prof->Debug());
    if (!mat->IsFinite())
        return false;
    const auto toD50 = BradfordCAT::ToD50(prof->xW, prof->yW);
    const auto fromD50 = BradfordCAT::FromD50(prof->xW, prof->yW);
    if (!allFinite(toD50) || !allFinite(fromD50))
        return false;

    // Nothing global has been written before this point, so any earlier false return leaves the
    // previous calibration in force.
    GeneralCalibrationProfile = prof;
    GeneralConversionMatrix = mat;
    x_White = prof->xW;
    y_White = prof->yW;
    gk_gamma = prof->gamma;
    xyz2rgb_3x3 = Matrix3x3();
    rgb2xyz_3x3 = Matrix3x3();
    mat->GetRGB2XYZCoefficients();
    mat->GetXYZ2RGBCoefficients();
    CatToD50 = toD50;
    CatFromD50 = fromD50;
    return true;
}

// Each pair sets the step for the percentages from the end of the previous range up to upTo,
// inclusive. For example, {{14, 1}, {27, 2}} gives 1 for 0 to 14 and 2 for 15 to 27. The ranges
// must ascend and stay within 100; entries past the last range stay 0.
std::vector<int32_t> stepTable(std::initializer_list<std::pair<int, int32_t>> upToAndStep)
{
    std::vector<int32_t> t(101, 0);
    int from = 0;
    for (const auto& [upTo, step] : upToAndStep) {
        for (int v = from; v <= upTo; ++v)
            t[v] = step;
        from = upTo + 1;
    }
    return t;
}

// The engine is usable from the start: the default working space and the step tables
// are in place before any start-up code runs.
const bool defaultsReady = [] {
    // This runs during this file's dynamic initialization. The vectors and calibration globals it
    // writes are defined above it, and within one file that initialization follows definition
    // order.
    BuildCMYKSTEPS();
    return calibrateFrom(QStringLiteral(
        "<Simple sRGB>|-1|0.3127|0.329|0.64000|0.33000|0.30000|0.60000|0.15000|0.06000"));
}();

} // namespace

bool SetCalibrationCore() { return calibrateFrom(RGBSpaceConstants::crtProfile()); }

namespace detail {
// Null means that no snapshot is installed and the accessors read the globals. Each thread has its
// own pointer, so installing a snapshot never affects another thread.
thread_local const Calibration* installed = nullptr;
}

Calibration Snapshot()
{
    if (detail::installed)
        return *detail::installed;
    Calibration c;
    c.xWhite = x_White;
    c.yWhite = y_White;
    c.gamma = gk_gamma;
    c.rgb2xyz = rgb2xyz_3x3;
    c.xyz2rgb = xyz2rgb_3x3;
    c.catToD50 = CatToD50;
    c.catFromD50 = CatFromD50;
    return c;
}

// Installs a pointer to its own copy, so the object must stay where it is while installed; copying
// is deleted for that reason. Scopes nest, with each destructor restoring the pointer it found, so
// they must end in reverse order on the thread that made them.
ScopedCalibration::ScopedCalibration(const Calibration& calibration)
    : own(calibration), previous(detail::installed)
{
    detail::installed = &own;
}

ScopedCalibration::~ScopedCalibration() { detail::installed = previous; }

void BuildCMYKSTEPS()
{
    k_epsilon = 0.008856451679035631;
    k_kappa = 903.2962962962963;
    // The K steps run 1 to 4 for 1 to 59 percent and are 0 above that, which matches the darkK
    // range below.
    TVR_STEP_K = stepTable({{14, 1}, {27, 2}, {41, 3}, {59, 4}, {100, 0}});
    TVR_STEP_CMY = stepTable({{2, 1}, {7, 2}, {12, 3}, {17, 4}, {22, 5}, {27, 6}, {35, 7}, {45, 8}, {55, 9},
                              {65, 10}, {75, 11}, {85, 12}, {95, 13}, {100, 14}});
    KZQ_MIN_CMYK = stepTable({{2, 0}, {7, 1}, {15, 2}, {25, 3}, {35, 4}, {45, 5}, {55, 6}, {65, 7}, {75, 8},
                              {85, 9}, {95, 10}, {100, 11}});
}

LabPosition LabPositionTVR(int32_t C, int32_t M, int32_t Y, int32_t K)
{
    // Percentages outside 0..100 would index past the step tables.
    C = std::clamp(C, 0, 100);
    M = std::clamp(M, 0, 100);
    Y = std::clamp(Y, 0, 100);
    K = std::clamp(K, 0, 100);
    const auto S = [](int32_t v) { return TVR_STEP_CMY[v]; };
    const auto T = [](int32_t v) { return TVR_STEP_K[v]; };
    const auto N = [](int32_t v) { return KZQ_MIN_CMYK[v]; };
    // In the first pass each region of the chart table has its own formula. r stays 0 where no
    // region applies, for example K between 60 and 100.
    const bool darkK = K >= 1 && K <= 59;

    int32_t r = 0;
    if (K == 0)
        r = 308 * S(C) + 18 * S(M) + S(Y) + 370;
    else if (darkK && Y >= 96)
        r = 308 * S(C) + 18 * S(M) + T(K) + 384;
    else if (darkK && M >= 96)
        r = 308 * S(C) + 14 * T(K) + S(Y) + 626;
    else if (darkK && C >= 96 && M == 0 && Y >= 1 && Y <= 95)
        r = 14 * T(K) + S(Y) + 626;
    else if (darkK && C >= 96 && Y == 0 && M >= 1 && M <= 95)
        r = 14 * T(K) + S(M) + 318;

    // The second pass replaces the first for a single ink of at least 3 percent with the others at
    // most 1. This gives rows of 20 per ink in five-percent steps; for example, 50% cyan gives
    // floor(52 / 5) = 10.
    if (C >= 3 && M <= 1 && Y <= 1 && K <= 1)
        r = static_cast<int32_t>(std::floor((C + 2) / 5.0));
    else if (C <= 1 && M >= 3 && Y <= 1 && K <= 1)
        r = static_cast<int32_t>(std::floor((M + 2) / 5.0)) + 20;
    else if (C <= 1 && M <= 1 && Y >= 3 && K <= 1)
        r = static_cast<int32_t>(std::floor((Y + 2) / 5.0)) + 40;
    else if (C <= 1 && M <= 1 && Y <= 1 && K >= 3)
        r = static_cast<int32_t>(std::floor((K + 2) / 5.0)) + 60;

    // More than 320 percent of total ink, or no region, falls to the 12^4 grid, with C as the
    // lowest base-12 digit. For example, 100/100/100/100 gives 11*1728 + 11*144 + 11*12 + 11 =
    // 20735, the grid's last entry. Otherwise r counts from 1, so 50% cyan gets position 9.
    if (C + M + Y + K > 320 || r < 1)
        return {1, N(Y) * 1728 + N(K) * 144 + N(M) * 12 + N(C)};
    return {0, r - 1};
}

QString LabIndexTVR(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black)
{
    const LabPosition p = LabPositionTVR(cyan, magenta, yellow, black);
    // For 50% cyan alone this gives "0.9".
    return QString::number(p.table) + u'.' + QString::number(p.position);
}

QString LabIndex(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black)
{
    return LabIndexTVR(cyan, magenta, yellow, black);
}

} // namespace ColorEngineSetup
