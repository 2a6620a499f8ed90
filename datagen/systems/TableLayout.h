#pragma once
#include <array>

// The layout of the two CMYK-to-L*a*b* conversion tables: for every record position the
// CMYK value whose L*a*b* the record holds. The engine maps a CMYK value to a position by
// steps (0-2 % is step 1, 3-7 % step 2, ...); the generator stores, per position, the colour
// of the step's nominal value.
//
// Nominal values:
//   cyan, magenta, yellow steps 1..14:   0 5 10 15 20 25 30 40 50 60 70 80 90 100 %
//   single inks (positions 0..79):       5 % to 100 % in steps of 5, other inks 0
//   grid table steps 0..11:              0 5 10 20 30 40 50 60 70 80 90 100 %
//   black steps 1..4 of the chart pages: 7.5 21 34.5 50.5 %
// The black steps cover 1-14, 15-27, 28-41 and 42-59 %; their nominal values are the centres
// of those ranges, so that no black within a step is further than 7 % from the value shown.
// Positions that the engine never reads (80..331 and 388..639) hold L*a*b* 0, 0, 0.
namespace TableLayout {

inline constexpr int MainTableSize = 5008;   // positions 0..5007 (the highest read is 5006)
inline constexpr int GridTableSize = 20736;  // 12^4

inline constexpr std::array<double, 15> NominalCMY = {0, 0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
inline constexpr std::array<double, 5> NominalBlack = {0, 7.5, 21, 34.5, 50.5};
inline constexpr std::array<double, 12> NominalGrid = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

struct Nominal {
    double c = 0, m = 0, y = 0, k = 0;
    bool read = false;  // false for the positions the engine never reads
};

// Nominal CMYK of a position of the main (chart) table.
Nominal MainPosition(int position);
// Nominal CMYK of a position of the grid table: cyan varies fastest, then magenta, black, yellow.
Nominal GridPosition(int position);

}
