/*
 * Gives the nominal CMYK for each record position of the two conversion tables; the generator
 * looks up L*a*b* only where read is true, and every other position keeps all inks at 0.
 */
#include "TableLayout.h"

namespace TableLayout {

Nominal MainPosition(int p)
{
    Nominal n;
    // Out-of-range positions return the default Nominal, whose read is false.
    if (p < 0 || p >= MainTableSize) return n;
    n.read = true;
    if (p < 80) {
        // Example p=45: v = 5*(45%20+1) = 30 and p/20 = 2, so yellow 30 %.
        const double v = 5.0 * (p % 20 + 1);
        switch (p / 20) {
        case 0: n.c = v; break;
        case 1: n.m = v; break;
        case 2: n.y = v; break;
        default: n.k = v; break;
        }
        return n;
    }
    if (p >= 332 && p < 388) {  // full cyan, magenta steps, black steps, no yellow
        const int q = p - 332;
        n.c = 100;
        n.m = NominalCMY[q % 14 + 1];
        n.k = NominalBlack[q / 14 + 1];
        return n;
    }
    if (p >= 640 && p < 696) {  // full cyan, yellow steps, black steps, no magenta
        const int q = p - 640;
        n.c = 100;
        n.y = NominalCMY[q % 14 + 1];
        n.k = NominalBlack[q / 14 + 1];
        return n;
    }
    // 14 pages of 308 end at 696 + 4312 = 5008, the table size; example p=1000 gives cyan 0,
    // magenta 100, black 50.5, yellow 70.
    if (p >= 696) {  // 14 cyan pages of 308 positions
        const int q = p - 696;
        n.c = NominalCMY[q / 308 + 1];
        const int r = q % 308;
        if (r < 252) {  // 14 magenta rows of 18
            n.m = NominalCMY[r / 18 + 1];
            const int col = r % 18;
            if (col < 14) {
                n.y = NominalCMY[col + 1];
            } else {
                // Columns 14..17 give full yellow with black steps 1..4.
                n.y = 100;
                n.k = NominalBlack[col - 13];
            }
        } else {  // 4 black rows of 14 with full magenta
            const int r2 = r - 252;
            n.m = 100;
            n.k = NominalBlack[r2 / 14 + 1];
            n.y = NominalCMY[r2 % 14 + 1];
        }
        return n;
    }
    // Only positions 80..331 and 388..639 reach here.
    n.read = false;
    return n;
}

Nominal GridPosition(int p)
{
    Nominal n;
    if (p < 0 || p >= GridTableSize) return n;
    n.read = true;
    // Example p=1729: cyan 5, magenta 0, black 0, yellow 5.
    n.c = NominalGrid[p % 12];
    n.m = NominalGrid[(p / 12) % 12];
    n.k = NominalGrid[(p / 144) % 12];
    n.y = NominalGrid[p / 1728];
    return n;
}

}
