#include "platform/text/NumberText.h"

#include <QLocale>
#include <cmath>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace NumberText {

namespace {

// Locale-independent conversions (printf and strtod follow LC_NUMERIC, which Qt
// sets from the environment).
std::string fixedText(double v, int decimals)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string scientificText(double v, int decimals)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, decimals);
    return std::string(buf, r.ptr);
}

struct PatternParts {
    QString prefix;       // literal text before the number
    QString suffix;       // literal text after the number
    int intZeros = 0;     // "0" digits before the point (always shown)
    int decimals = 0;     // digits after the point
    int decZeros = 0;     // of these, "0" (always shown); the others are "#"
    bool hasPoint = false;
    bool hasIntPart = false;
};

bool isPatternChar(QChar c) { return c == u'#' || c == u'0' || c == u'.' || c == u','; }

PatternParts parsePattern(QStringView pattern)
{
    PatternParts p;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n && !isPatternChar(pattern[i])) {
        p.prefix += pattern[i];
        ++i;
    }
    bool afterPoint = false;
    for (; i < n && isPatternChar(pattern[i]); ++i) {
        const QChar c = pattern[i];
        if (c == u'.') {
            afterPoint = true;
            p.hasPoint = true;
        } else if (c == u',') {
            // grouping is never used
        } else if (afterPoint) {
            ++p.decimals;
            if (c == u'0')
                p.decZeros = p.decimals; // zeros fill up to the last "0"
        } else {
            p.hasIntPart = true;
            if (c == u'0')
                ++p.intZeros;
        }
    }
    p.suffix = pattern.mid(i).toString();
    return p;
}

// Rounds |value| half away from zero at the given decimals, once. The half is judged
// on the shortest decimal text that reads back as the same double, so values that
// print as an exact half (0.125, 2.675) round away from zero as a reader of the
// digits expects, and values just below a half (53.584997) never round up: rounding
// an already rounded longer expansion would round twice.
// Writes the integer digits (no leading zeros) and exactly `decimals` fraction digits.
struct Digits {
    char buf[420];
    int intLen = 0;   // integer digits start at buf[0]
    int fracLen = 0;  // fraction digits follow directly
};

void roundedDigits(double absValue, int decimals, Digits& out)
{
    char tmp[420];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, absValue, std::chars_format::fixed);
    const char* end = r.ptr;
    const char* dot = tmp;
    while (dot < end && *dot != '.')
        ++dot;
    // digits = integer part + first `decimals` fraction digits
    int n = 0;
    out.buf[n++] = '0'; // room for a carry
    for (const char* q = tmp; q < dot; ++q)
        out.buf[n++] = *q;
    const int intEnd = n;
    const char* frac = dot < end ? dot + 1 : end;
    for (int k = 0; k < decimals; ++k)
        out.buf[n++] = (frac + k < end) ? frac[k] : '0';
    const bool roundUp = frac + decimals < end && frac[decimals] >= '5';
    if (roundUp) {
        int k = n - 1;
        while (out.buf[k] == '9') {
            out.buf[k] = '0';
            --k;
        }
        ++out.buf[k];
    }
    // strip leading zeros of the integer part (including the carry slot)
    int first = 0;
    while (first < intEnd && out.buf[first] == '0')
        ++first;
    out.intLen = intEnd - first;
    out.fracLen = decimals;
    std::memmove(out.buf, out.buf + first, static_cast<size_t>(n - first));
}

// Parsed patterns are few and used over and over; keep them per thread.
const PatternParts& cachedPattern(QStringView pattern)
{
    struct Entry {
        QString key;
        PatternParts parts;
    };
    thread_local std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (e.key == pattern)
            return e.parts;
    if (cache.size() > 64)
        cache.clear();
    cache.push_back(Entry{pattern.toString(), parsePattern(pattern)});
    return cache.back().parts;
}

} // namespace

const QString& LocaleDecimalPoint()
{
    // Comparing locales compares their data pointers; building the separator text
    // allocates, so it is done only when the default locale is another one.
    struct Cached {
        QLocale locale;
        QString point = locale.decimalPoint();
    };
    thread_local Cached cached;
    const QLocale now;
    if (!(now == cached.locale)) {
        cached.locale = now;
        cached.point = now.decimalPoint();
    }
    return cached.point;
}

QString Format(double value, QStringView pattern)
{
    return Format(value, pattern, LocaleDecimalPoint());
}

QString Format(double value, QStringView pattern, QStringView decimalSeparator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    const PatternParts& p = cachedPattern(pattern);
    QStringView prefix = p.prefix;
    if (prefix.startsWith(u'-'))
        prefix = prefix.mid(1); // the place of the minus sign; the sign is written below

    Digits d;
    roundedDigits(std::fabs(value), p.decimals, d);

    // Drop optional ("#") trailing fraction digits that are zero.
    int fracLen = d.fracLen;
    while (fracLen > p.decZeros && fracLen > 0 && d.buf[d.intLen + fracLen - 1] == '0')
        --fracLen;

    bool isZero = true;
    for (int k = 0; k < d.intLen + fracLen; ++k)
        if (d.buf[k] != '0') {
            isZero = false;
            break;
        }
    for (int k = fracLen; k < d.fracLen && isZero; ++k)
        if (d.buf[d.intLen + k] != '0')
            isZero = false;

    QString out;
    out.reserve(prefix.size() + p.suffix.size() + d.intLen + fracLen + p.intZeros + 3);
    out += prefix;
    if (value < 0 && !isZero)
        out += u'-';
    for (int k = d.intLen; k < p.intZeros; ++k)
        out += u'0';
    const bool noDigits = d.intLen == 0 && fracLen == 0 && p.intZeros == 0;
    if (noDigits)
        out += u'0'; // never leave a value field empty
    out += QLatin1StringView(d.buf, d.intLen);
    if (fracLen > 0) {
        out += decimalSeparator;
        out += QLatin1StringView(d.buf + d.intLen, fracLen);
    }
    out += p.suffix;
    return out;
}

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    const double a = std::fabs(value);
    if (a >= 1e-5 && a < 1e7) {
        // Seven significant digits, fixed notation.
        int exp10 = static_cast<int>(std::floor(std::log10(a)));
        int decimals = 6 - exp10;
        if (decimals < 0)
            decimals = 0;
        std::string s = fixedText(value, decimals);
        // Rounding may have produced one more digit (9999999.5 -> 10000000); fine below 1e7.
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0')
                s.pop_back();
            if (!s.empty() && s.back() == '.')
                s.pop_back();
        }
        if (s == "-0")
            s = "0";
        return QString::fromLatin1(s.c_str());
    }
    std::string s = scientificText(value, 6);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    std::string ex = s.substr(e + 1);
    if (mant.find('.') != std::string::npos) {
        while (!mant.empty() && mant.back() == '0')
            mant.pop_back();
        if (!mant.empty() && mant.back() == '.')
            mant.pop_back();
    }
    // exponent: sign and at least two digits ("1e-06", "1e+07")
    char esign = '+';
    size_t k = 0;
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
        esign = ex[0];
        k = 1;
    }
    std::string edigits = ex.substr(k);
    size_t nz = edigits.find_first_not_of('0');
    edigits = nz == std::string::npos ? "0" : edigits.substr(nz);
    while (edigits.size() < 2)
        edigits.insert(edigits.begin(), '0');
    return QString::fromLatin1((mant + "e" + esign + edigits).c_str());
}

namespace {
double leadingNumber(QStringView text, QChar separator)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string s;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        s += static_cast<char>(text[i++].unicode());
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        s += static_cast<char>(text[i++].unicode());
        digits = true;
    }
    if (i < n && (text[i] == u'.' || text[i] == separator)) {
        std::string frac;
        qsizetype j = i + 1;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            frac += static_cast<char>(text[j++].unicode());
        if (!frac.empty() || digits) {
            s += '.';
            s += frac;
            digits = digits || !frac.empty();
            i = j;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string ex = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ex += static_cast<char>(text[j++].unicode());
        bool ed = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ex += static_cast<char>(text[j++].unicode());
            ed = true;
        }
        if (ed)
            s += ex;
    }
    double result = 0.0;
    const char* first = s.c_str();
    if (*first == '+')
        ++first;
    std::from_chars(first, s.c_str() + s.size(), result);
    return result;
}
} // namespace

double Val(QStringView text) { return leadingNumber(text, u'.'); }

double ValWithSeparator(QStringView text, QChar separator) { return leadingNumber(text, separator); }

}
