#pragma once
#include "nearest/TavorinInfo.h"

#include <QString>
#include <array>
#include <cstdint>

// Chart colours are named by a fixed-width code: page, row and column of the
// patch, then its ink values, three characters each. Positions count from 1.
//
//   CMYK length 18:  SeSeZeZeSpSp CCC MMM YYY KKK      (values at 7, 10, 13, 16)
//   CMYK length 19:  SeSeSe ZeZe SpSp CCC ...          (values at 8, 11, 14, 17)
//   CMYK length 21:  SeSeSe ZeZeZe SpSpSp CCC ...      (values at 10, 13, 16, 19)
//   KZQ, FOG:        as length 21, whatever the length
//   RGB:             SeSe ZeZe SpSp RRR GGG BBB        (values at 7, 10, 13)
namespace NextChartNames {

// The placeholder name a search result carries when it found nothing.
inline constexpr char16_t NoColorName[] = u"max color";

// True for "max color" and "maxcolor" (letter case ignored).
bool IsNoColorName(const QString& name);

// Characters [start, start + width) counted from 1; a field running past the end
// gives what is there, one starting beyond the end gives the empty text.
QString Field(const QString& name, int start, int width);

// A three-character field read as a whole number (leading number, fraction dropped).
int32_t FieldValue(const QString& name, int start);

// Cyan, magenta, yellow and black of a CMYK chart name by its length (18, 19 or 21);
// any other length gives four zeros. This is what the CMYK limit test reads.
std::array<int32_t, 4> LimitValues(const QString& name);

TavorinInfo BuildTavorinPosition(const QString& kind, const QString& name);
QString BuildTavorinValues(const QString& kind, const QString& name, const QString& separator);

// Five elements: C, M, Y, K (or R, G, B, -1 for names shorter than 18), then 0.
std::array<int32_t, 5> GetTavorinValues(const QString& name);

// True when the name is all digits (after a leading "xxxxxxxxx" position part).
bool IsNumeric(const QString& name);

}
