#pragma once
#include <cstdint>

// Three different numberings of colour kinds exist in the program. Each has its own
// type so that one is never turned into another by arithmetic.

// The integer kind of CompleteColor::SetTo.
enum class ColorSetKind : int32_t { Lab = 0, HLC = 1, RGB = 2 };

// The first field of the start-colour string ("2|70|0|0|0").
enum class StartColorKind : int32_t { RGB = 0, HLC = 1, Lab = 2, CMYK = 3, SystemColor = 4 };

// Field 0 of a "#"-joined transfer line (CompleteColor::SetFromHarmonie).
enum class TransferKind : int32_t { SystemColor = 0, Lab = 1, HLC = 2, RGB = 3, CMYK = 4 };

// Paper grade of the handbook CMYK; also the index into EasyColor's per-grade arrays.
// Default uses the coated table K, like K itself, but is filled separately.
enum class PaperGrade : int32_t { Default = 0, K = 1, N = 2, Z = 3 };
