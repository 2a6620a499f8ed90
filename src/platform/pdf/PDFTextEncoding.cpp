/*
 * Maps Unicode text to the one-byte codes the PDF writer puts in strings: WinAnsiByte looks a
 * character up in code page 1252, Runs splits a line into Helvetica and Symbol runs for drawing
 * and measuring, and PDFDocBytes encodes the information strings. Characters come from
 * QString::toUcs4, so a surrogate pair is one character, and every character yields exactly one
 * byte.
 */
#include "platform/pdf/PDFTextEncoding.h"

namespace PDFTextEncoding {

namespace {
struct Pair {
    char32_t code;
    unsigned char byte;
};

// The code points that code page 1252 places in 0x80..0x9F.
constexpr Pair kWinAnsiHigh[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// PDFDocEncoding's own 0x80..0xA0 (the rest of the upper half is Latin-1).
constexpr Pair kPDFDocHigh[] = {
    {0x2022, 0x80}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2026, 0x83}, {0x2014, 0x84}, {0x2013, 0x85},
    {0x0192, 0x86}, {0x2044, 0x87}, {0x2039, 0x88}, {0x203A, 0x89}, {0x2212, 0x8A}, {0x2030, 0x8B},
    {0x201E, 0x8C}, {0x201C, 0x8D}, {0x201D, 0x8E}, {0x2018, 0x8F}, {0x2019, 0x90}, {0x201A, 0x91},
    {0x2122, 0x92}, {0xFB01, 0x93}, {0xFB02, 0x94}, {0x0141, 0x95}, {0x0152, 0x96}, {0x0160, 0x97},
    {0x0178, 0x98}, {0x017D, 0x99}, {0x0131, 0x9A}, {0x0142, 0x9B}, {0x0153, 0x9C}, {0x0161, 0x9D},
    {0x017E, 0x9E}, {0x20AC, 0xA0},
};

// The increment sign and the Greek capital delta are the only characters sent to the Symbol font,
// where byte 'D' is its Delta.
bool IsSymbolDelta(char32_t c) { return c == 0x2206 || c == 0x0394; }
}

unsigned char WinAnsiByte(char32_t c)
{
    // A tab becomes a space; other control characters and 0x7F fall through to 0.
    if (c == '\t')
        return ' ';
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (const Pair& p : kWinAnsiHigh)
        if (p.code == c)
            return p.byte;
    return 0;
}

QVector<Run> Runs(const QString& text)
{
    QVector<Run> runs;
    // Extends the last run while the font stays the same, else starts a new one: "a∆b" gives a
    // Helvetica run "a", a Symbol run "D" and a Helvetica run "b". Empty text gives no runs.
    auto push = [&runs](bool symbol, char byte) {
        if (runs.isEmpty() || runs.back().Symbol != symbol)
            runs.append(Run{symbol, {}});
        runs.back().Bytes.append(byte);
    };
    for (char32_t c : text.toUcs4()) {
        if (IsSymbolDelta(c)) {
            push(true, 'D');
            continue;
        }
        unsigned char b = WinAnsiByte(c);
        // A character with no byte still takes one, '?', so widths count it.
        push(false, static_cast<char>(b ? b : '?'));
    }
    return runs;
}

QByteArray PDFDocBytes(const QString& text)
{
    QByteArray out;
    for (char32_t c : text.toUcs4()) {
        // 0xA0 is left out of the direct range because this encoding uses that byte for the euro
        // sign; a no-break space and every control character, tab included, become '?'.
        if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        unsigned char b = 0;
        for (const Pair& p : kPDFDocHigh)
            if (p.code == c)
                b = p.byte;
        if (!b && IsSymbolDelta(c))
            b = 'D';
        out.append(static_cast<char>(b ? b : '?'));
    }
    return out;
}

}
