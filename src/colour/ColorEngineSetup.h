#pragma once
#include "colour/Matrix3x3.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DisplayProfile;
class Matrix;
class CompleteColor;
class EasyColor;

// Program-wide state of the colour engine: the working-space calibration, the CIE
// constants, the CMYK step tables and the handbook searches.
namespace ColorEngineSetup {

// Calibration. Valid from program start (the built-in default working space);
// SetCalibrationCore replaces it as a whole.
extern std::shared_ptr<DisplayProfile> GeneralCalibrationProfile;
extern std::shared_ptr<Matrix> GeneralConversionMatrix;
extern double x_White;
extern double y_White;
extern double gk_gamma;
extern Matrix3x3 rgb2xyz_3x3;
extern Matrix3x3 xyz2rgb_3x3;
// Bradford matrices of the current display white (to D50 and back), kept with the
// calibration so that a conversion need not rebuild them.
extern std::array<double, 9> CatToD50;
extern std::array<double, 9> CatFromD50;

// The calibration as one immutable value. Work handed to another thread takes a Snapshot()
// where it is handed over (the GUI thread) and installs it on its own thread with
// ScopedCalibration: conversions there read the snapshot, never the globals above, which
// the GUI thread may replace while the work runs.
struct Calibration {
    double xWhite = 0, yWhite = 0, gamma = 0;
    Matrix3x3 rgb2xyz, xyz2rgb;
    std::array<double, 9> catToD50{}, catFromD50{};
};
// The calibration in force on this thread: its installed snapshot, else the globals.
Calibration Snapshot();

class ScopedCalibration {
public:
    explicit ScopedCalibration(const Calibration& calibration);
    ~ScopedCalibration();
    ScopedCalibration(const ScopedCalibration&) = delete;
    ScopedCalibration& operator=(const ScopedCalibration&) = delete;

private:
    Calibration own;
    const Calibration* previous;
};

namespace detail {
extern thread_local const Calibration* installed;
}
// What every conversion reads: the thread's snapshot when one is installed, else the globals.
inline double WhiteX() { return detail::installed ? detail::installed->xWhite : x_White; }
inline double WhiteY() { return detail::installed ? detail::installed->yWhite : y_White; }
inline double Gamma() { return detail::installed ? detail::installed->gamma : gk_gamma; }
inline const Matrix3x3& RGB2XYZ() { return detail::installed ? detail::installed->rgb2xyz : rgb2xyz_3x3; }
inline const Matrix3x3& XYZ2RGB() { return detail::installed ? detail::installed->xyz2rgb : xyz2rgb_3x3; }
inline const std::array<double, 9>& ToD50() { return detail::installed ? detail::installed->catToD50 : CatToD50; }
inline const std::array<double, 9>& FromD50() { return detail::installed ? detail::installed->catFromD50 : CatFromD50; }

// Derives the calibration from RGBSpaceConstants::crtProfile(). An empty string gives the
// built-in DisplayProfile values. A string that cannot describe a working space (fewer
// than ten fields, a y of 0, a gamma of 0, a singular or non-finite matrix) leaves the
// calibration in force unchanged and returns false.
bool SetCalibrationCore();

// CIE constants 216/24389 and 24389/27.
extern double k_epsilon;
extern double k_kappa;

// Steps of a percentage (indexes 0 to 100) in the CMYK conversion tables.
extern std::vector<int32_t> TVR_STEP_CMY;
extern std::vector<int32_t> TVR_STEP_K;
extern std::vector<int32_t> KZQ_MIN_CMYK;

void BuildCMYKSTEPS();

// Position of a CMYK value: table 0 is CSFiles::CMYK2LabValues, table 1 the grid table
// CSFiles::CMYK2LabValuesAux. Percentages are clamped to 0..100 first.
struct LabPosition {
    int32_t table = 0;
    int32_t position = 0;
};
LabPosition LabPositionTVR(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black);
// How many entries each table must hold: every position LabPositionTVR gives lies below
// (table 0 up to 5006, table 1 the 12^4 grid).
inline constexpr size_t ConversionTableEntries[2] = {5007, 20736};

// The same position as text: "0.<position>" or "1.<position>".
QString LabIndexTVR(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black);
QString LabIndex(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black);

// Handbook CMYK of a colour: the CMYK of the nearest patch of a handbook table.
// EasyColor forms fill one element of the per-grade arrays (PaperGrade) and set its
// done flag; when no patch qualifies (table empty, or nothing within 25 L*), nothing
// is cached, hasCMYK of the grade stays false and the search may be retried.
void Lab2CMYK(EasyColor& colour);
void Lab2CMYK_K(EasyColor& colour, bool alsoDefault);
void Lab2CMYK_N(EasyColor& colour);
void Lab2CMYK_Z(EasyColor& colour);
void Lab2CMYK(EasyColor& colour, int32_t grade, bool alsoDefault);
// Sets Cyan..Black of the colour from table K; without a match the colour has no CMYK
// (CompleteColor::hasCMYK false, percentages 0).
void Lab2CMYK(CompleteColor& colour, bool rebuildStrings);

} // namespace ColorEngineSetup
