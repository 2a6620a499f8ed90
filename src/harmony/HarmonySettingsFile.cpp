/*
 * Reads, checks and writes harmony settings files of thirteen lines. Write joins type, steps,
 * limits, the two colour transfers and each type's curve points and modifiers; Save hands the
 * bytes to AtomicSave. Parse checks each line in turn and fills out only when all pass, telling
 * the first reason through why. checkFields holds the shared rules for the "|" and "." strings of
 * points and modifiers.
 */
#include "harmony/HarmonySettingsFile.h"

#include "colour/TransferString.h"
#include "harmony/ColourHarmonies.h"
#include "platform/text/AtomicSave.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/NumberText.h"

#include <QFile>
#include <QStringList>

#include <cmath>

namespace HarmonySettingsFile {

namespace {

// The largest magnitude accepted for any number in the file.
constexpr double kLargestValue = 100000;

// why may be null; the reason is then dropped.
void tell(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

// A whole number as the program writes it: optional "-" and digits.
bool isWholeNumber(QStringView v)
{
    // One leading "-" is allowed; "+3" and a lone "-" are refused.
    if (v.startsWith(QLatin1Char('-')))
        v = v.mid(1);
    // At most nine digits, so the value always fits an int.
    if (v.isEmpty() || v.size() > 9)
        return false;
    for (QChar ch : v) {
        // isDigit also accepts digits of other scripts; only ASCII 0..9 pass.
        if (!ch.isDigit() || ch.unicode() > 127)
            return false;
    }
    return true;
}

// A number at the start of a line as the reader takes it, refused when there is none.
bool leadingNumber(const QString& line, double& value)
{
    // The line must start, after trimming, with a digit or sign; ".5" and "x" are refused.
    const QString t = line.trimmed();
    if (t.isEmpty() || !(t.at(0).isDigit() || t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
        return false;
    // value is written before the range check, so a refused line can still change it.
    value = NumberText::Val(t);
    // Infinite, NaN or larger than 100000 in magnitude is refused.
    return std::isfinite(value) && std::abs(value) <= kLargestValue;
}

bool checkTransfer(const QString& line)
{
    // The string must parse as a transfer string and name a kind the reader knows.
    const auto transfer = TransferString::Parse(line);
    return transfer && TransferString::IsKnown(transfer->kind);
}

bool checkFields(const QString& text, int maxValues, bool allowX, bool hueFieldFirst, const QString& what,
                 QString* why)
{
    // An empty string is accepted as no data.
    if (text.isEmpty())
        return true;
    const QStringList fields = text.split(QLatin1Char('|'));
    // Exactly three fields, hue, lightness and chroma; "1|2" gives a two-field error.
    if (fields.size() != 3) {
        tell(why, QStringLiteral("%1: %2 Felder statt 3.").arg(what).arg(fields.size()));
        return false;
    }
    qsizetype hueCount = -1;
    for (int f = 0; f < 3; ++f) {
        // split on an empty string gives one empty value, so an empty field is counted as zero
        // values instead.
        const QStringList values = fields.at(f).isEmpty() ? QStringList() : fields.at(f).split(QLatin1Char('.'));
        if (values.size() > maxValues) {
            tell(why, QStringLiteral("%1: %2 Werte in einem Feld, höchstens %3 sind erlaubt.")
                          .arg(what)
                          .arg(values.size())
                          .arg(maxValues));
            return false;
        }
        if (f == 0)
            hueCount = values.size();
        else if (hueFieldFirst && values.size() < hueCount) {
            tell(why, QStringLiteral("%1: ein Feld ist kürzer als das Farbtonfeld.").arg(what));
            return false;
        }
        for (const QString& v : values) {
            // Empty values and "x" are skipped and read as filler.
            if (v.isEmpty() || (allowX && v == QLatin1String("x")))
                continue;
            // A value must be a plain whole number no larger than 100000 in magnitude; "1e3" is
            // refused.
            if (!isWholeNumber(v) || std::abs(v.toDouble()) > kLargestValue) {
                // Only the first 20 characters of a bad value go into the reason.
                tell(why, QStringLiteral("%1: \"%2\" ist keine gültige Zahl.").arg(what, v.left(20)));
                return false;
            }
        }
    }
    return true;
}

}

bool CheckPoints(const QString& points, QString* why)
{
    // Points may have kPointCount values per field, with no length rule between fields.
    return checkFields(points, kPointCount, true, false, QStringLiteral("Kurvenpunkte"), why);
}

bool CheckModifiers(const QString& modifiers, QString* why)
{
    // Modifiers may have up to 51 values per field and allow "x" like points.
    return checkFields(modifiers, ColourHarmonies::kModifierCount, true, true, QStringLiteral("Variationen"), why);
}

QByteArray Write(const HarmonySettings& s)
{
    QStringList lines;
    // The lines come in the order Parse reads them: type, steps, limits, start colour, end colour.
    lines << QString::number(s.type) << QString::number(s.steps) << s.limits << s.color1 << s.color2;
    for (const QString& p : s.points)
        lines << p;
    for (const QString& m : s.modifiers)
        lines << m;
    // The lines are joined by "\n" with no final newline and written as UTF-8.
    return lines.join(QLatin1Char('\n')).toUtf8();
}

bool Save(const QString& path, const HarmonySettings& settings, QString* error)
{
    // The write and any error text are left to AtomicSave.
    return AtomicSave::Save(path, Write(settings), error);
}

namespace {

// Exactly two "|" parts, each a leading number: "20|80" gives 20 and 80, "20" is refused. The
// outputs change only on success.
bool parseLimits(const QString& limits, double& lower, double& upper)
{
    const QStringList parts = limits.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return false;
    double lo = 0, hi = 0;
    if (!leadingNumber(parts.at(0), lo) || !leadingNumber(parts.at(1), hi))
        return false;
    lower = lo;
    upper = hi;
    return true;
}

}

bool Parse(const QByteArray& bytes, HarmonySettings& out, QString* why)
{
    const QStringList lines = LineSplitter::Split(LineSplitter::DecodeText(bytes));
    // Anything from 4 lines to kLineCount is accepted; the lines that are not present read as
    // empty below.
    if (lines.size() < 4 || lines.size() > kLineCount) {
        tell(why, QStringLiteral("Die Datei hat %1 Zeilen; eine Harmonie-Datei hat 13.").arg(lines.size()));
        return false;
    }
    // Lines are numbered from 1, and a number past the end gives an empty string.
    auto line = [&lines](int number) { return number <= lines.size() ? lines.at(number - 1) : QString(); };

    HarmonySettings s;
    double v = 0;
    // The cast truncates, so "3.9" reads type 3 and "-0.5" reads 0, while "4" is refused.
    if (!leadingNumber(line(1), v) || static_cast<int>(v) < 0 || static_cast<int>(v) > 3) {
        tell(why, QStringLiteral("Zeile 1 nennt keine Harmonieart (0 bis 3)."));
        return false;
    }
    s.type = static_cast<int>(v);
    if (!leadingNumber(line(2), v)) {
        tell(why, QStringLiteral("Zeile 2 nennt keine Anzahl der Farben."));
        return false;
    }
    // The count is not range-checked here; HarmonySession::Load takes only 2..20.
    s.steps = static_cast<int>(v);
    s.limits = line(3);
    double lo = 0, hi = 0;
    // An empty limits line is allowed; a non-empty one must give two numbers.
    if (!s.limits.isEmpty() && !parseLimits(s.limits, lo, hi)) {
        tell(why, QStringLiteral("Zeile 3 nennt keine zwei Grenzwerte."));
        return false;
    }
    s.color1 = line(4);
    // The start colour is required; the end colour below may be empty.
    if (!checkTransfer(s.color1)) {
        tell(why, QStringLiteral("Zeile 4 beschreibt keine Farbe."));
        return false;
    }
    s.color2 = line(5);
    if (!s.color2.isEmpty() && !checkTransfer(s.color2)) {
        tell(why, QStringLiteral("Zeile 5 beschreibt keine Farbe."));
        return false;
    }
    for (int t = 0; t < 4; ++t) {
        s.points[static_cast<size_t>(t)] = line(6 + t);
        QString reason;
        if (!CheckPoints(s.points[static_cast<size_t>(t)], &reason)) {
            tell(why, QStringLiteral("Zeile %1: %2").arg(6 + t).arg(reason));
            return false;
        }
        s.modifiers[static_cast<size_t>(t)] = line(10 + t);
        if (!CheckModifiers(s.modifiers[static_cast<size_t>(t)], &reason)) {
            tell(why, QStringLiteral("Zeile %1: %2").arg(10 + t).arg(reason));
            return false;
        }
    }
    // out changes only when every line passed.
    out = s;
    return true;
}

bool Load(const QString& path, HarmonySettings& out, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(why, QStringLiteral("Die Datei kann nicht geöffnet werden: %1").arg(file.errorString()));
        return false;
    }
    // A harmony file is a few kilobytes; anything far larger is not one.
    if (file.size() > 1 << 20) {
        tell(why, QStringLiteral("Die Datei ist keine Harmonie-Datei (zu groß)."));
        return false;
    }
    return Parse(file.readAll(), out, why);
}

}

bool HarmonySettings::Limits(double& lower, double& upper) const
{
    // An empty or malformed limits string gives false and leaves lower and upper as they were.
    return HarmonySettingsFile::parseLimits(limits, lower, upper);
}
