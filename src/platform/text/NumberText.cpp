#include "platform/text/NumberText.h"

#include <QLocale>
#include <cmath>
#include <charconv>
#include <string>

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

// Rounds |value| half away from zero to the given decimals and returns the digits
// as integer part and fraction part strings (fraction has exactly `decimals` digits).
void roundedDigits(double absValue, int decimals, std::string& intPart, std::string& fracPart)
{
    // printf rounds half to even on the binary value; add a tiny nudge so that values
    // which are exactly halfway in decimal (like 0.125 at two decimals) round away
    // from zero, without disturbing values that are already clearly on one side.
    const std::string buf = fixedText(absValue, decimals + 3);
    // Decide rounding from the decimal expansion with three guard digits.
    std::string s(buf);
    const auto dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    std::string keep = fp.substr(0, static_cast<size_t>(decimals));
    const std::string guard = fp.substr(static_cast<size_t>(decimals));
    bool roundUp = !guard.empty() && guard[0] >= '5';
    std::string digits = ip + keep;
    if (roundUp) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0) {
            if (digits[static_cast<size_t>(k)] == '9') {
                digits[static_cast<size_t>(k)] = '0';
                --k;
            } else {
                ++digits[static_cast<size_t>(k)];
                break;
            }
        }
        if (k < 0)
            digits.insert(digits.begin(), '1');
    }
    intPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    fracPart = digits.substr(digits.size() - static_cast<size_t>(decimals));
    // strip leading zeros of the integer part
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

} // namespace

QString Format(double value, QStringView pattern)
{
    const QString sep = QLocale().decimalPoint();
    return Format(value, pattern, sep);
}

QString Format(double value, QStringView pattern, QStringView decimalSeparator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    PatternParts p = parsePattern(pattern);
    bool leadingMinus = p.prefix.startsWith(u'-');
    if (leadingMinus)
        p.prefix.remove(0, 1);

    std::string ip, fp;
    roundedDigits(std::fabs(value), p.decimals, ip, fp);

    // Drop optional ("#") trailing fraction digits that are zero.
    while (static_cast<int>(fp.size()) > p.decZeros && !fp.empty() && fp.back() == '0')
        fp.pop_back();

    while (static_cast<int>(ip.size()) < p.intZeros)
        ip.insert(ip.begin(), '0');

    const bool isZero = ip.find_first_not_of('0') == std::string::npos
        && fp.find_first_not_of('0') == std::string::npos;
    if (isZero && ip.empty() && fp.empty())
        ip = "0"; // never leave a value field empty

    QString number = QString::fromLatin1(ip.c_str());
    if (!fp.empty())
        number += decimalSeparator.toString() + QString::fromLatin1(fp.c_str());

    QString sign;
    if (value < 0 && !isZero)
        sign = QStringLiteral("-");
    return p.prefix + sign + number + p.suffix;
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
