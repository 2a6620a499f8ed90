#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/CompareColor.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "platform/text/NumberText.h"

#include <cmath>

namespace ColorEngineSetup {

namespace {

int32_t wholeNumber(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::trunc(v);
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

// C, M, Y, K of a handbook patch from its name, characters 8-10, 11-13, 14-16, 17-19.
void patchCMYK(const QString& name, int32_t out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = wholeNumber(NumberText::Val(QStringView(name).mid(7 + 3 * i, 3)));
}

// The holder takes the patch when it lies nearer to the colour than what it holds.
bool takePatch(CompareColor& holder, const EasyColor& colour, const CSFiles::HandbookPatch& e)
{
    return holder.Compare(colour.L, colour.a, colour.b, e.L, e.a, e.b, e.Name);
}
bool takePatch(CompareColor& holder, const CompleteColor& colour, const CSFiles::HandbookPatch& e)
{
    return holder.Compare(colour, e.L, e.a, e.b, e.Name);
}

// Nearest patch of a table; entries more than 25 L* away are never offered once the
// colour is lighter than L* 6. Returns false when no entry was taken.
template <class Reference>
bool nearestPatch(const Reference& colour, double L, const std::vector<CSFiles::HandbookPatch>& table,
                  CompareColor& holder)
{
    holder = CompareColor::Empty();
    bool found = false;
    for (const CSFiles::HandbookPatch& e : table) {
        if (L > 6 && !(std::fabs(e.L - L) < 25))
            continue;
        if (takePatch(holder, colour, e))
            found = true;
    }
    return found;
}

bool& doneFlag(EasyColor& c, int g)
{
    switch (g) {
    case 0:
        return c.isCMYKedX;
    case 1:
        return c.isCMYKedK;
    case 2:
        return c.isCMYKedN;
    default:
        return c.isCMYKedZ;
    }
}

void store(EasyColor& c, int g, const CompareColor& holder)
{
    int32_t v[4];
    patchCMYK(holder.Name, v);
    c.Cyan[g] = v[0];
    c.Magenta[g] = v[1];
    c.Yellow[g] = v[2];
    c.Black[g] = v[3];
    c.deltaL[g] = holder.L;
    c.deltaA[g] = holder.a;
    c.deltaB[g] = holder.b;
    c.hasCMYK[g] = true;
    doneFlag(c, g) = true;
}

// Returns true when a patch matched. Without a match nothing is cached, so the search
// runs again once a table is there.
bool searchGrade(EasyColor& c, int g, const std::vector<CSFiles::HandbookPatch>& table, CompareColor& holder)
{
    if (doneFlag(c, g))
        return false;
    if (!nearestPatch(c, c.L, table, holder)) {
        c.hasCMYK[g] = false;
        return false;
    }
    store(c, g, holder);
    return true;
}

} // namespace

void Lab2CMYK(EasyColor& colour)
{
    CompareColor holder;
    searchGrade(colour, 0, CSFiles::Lab2CMYKArrayK, holder);
}

void Lab2CMYK_K(EasyColor& colour, bool alsoDefault)
{
    CompareColor holder;
    if (searchGrade(colour, 1, CSFiles::Lab2CMYKArrayK, holder) && alsoDefault)
        store(colour, 0, holder);
}

void Lab2CMYK_N(EasyColor& colour)
{
    CompareColor holder;
    searchGrade(colour, 2, CSFiles::Lab2CMYKArrayN, holder);
}

void Lab2CMYK_Z(EasyColor& colour)
{
    CompareColor holder;
    searchGrade(colour, 3, CSFiles::Lab2CMYKArrayZ, holder);
}

void Lab2CMYK(EasyColor& colour, int32_t grade, bool alsoDefault)
{
    switch (grade) {
    case 0:
        Lab2CMYK(colour);
        break;
    case 1:
        Lab2CMYK_K(colour, alsoDefault);
        break;
    case 2:
        Lab2CMYK_N(colour);
        break;
    case 3:
        Lab2CMYK_Z(colour);
        break;
    default:
        break;
    }
}

void Lab2CMYK(CompleteColor& colour, bool rebuildStrings)
{
    CompareColor holder;
    int32_t v[4] = {0, 0, 0, 0};
    const bool found = nearestPatch(colour, colour.L(), CSFiles::Lab2CMYKArrayK, holder);
    if (found)
        patchCMYK(holder.Name, v);
    colour.Cyan = v[0];
    colour.Magenta = v[1];
    colour.Yellow = v[2];
    colour.Black = v[3];
    colour.hasCMYK = found;
    if (rebuildStrings)
        colour.BuildColorStrings();
}

} // namespace ColorEngineSetup
