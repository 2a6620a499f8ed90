#pragma once
#include <QByteArray>
#include <QString>

#include <array>

// The harmony settings file (".har" in the folder "Harmonies"): 13 text lines joined by
// "\n", none after the last.
//   1 type 0..3            2 number of colours      3 "<lower>|<upper>" limits
//   4 transfer string of the input colour          5 of the gradient end colour (may be empty)
//   6..9 point strings of types 0..3               10..13 modifier strings of types 0..3
// Lines are read with the shared splitter, so CR, LF and CRLF files all load.
struct HarmonySettings {
    int type = 0;
    int steps = 6;
    QString limits;
    QString color1;
    QString color2;
    std::array<QString, 4> points;
    std::array<QString, 4> modifiers;

    // The limits of line 3, when it holds two numbers.
    bool Limits(double& lower, double& upper) const;
};

namespace HarmonySettingsFile {

inline constexpr int kLineCount = 13;
inline constexpr int kPointCount = 21;

QByteArray Write(const HarmonySettings& settings);
// Writes atomically: a failed write leaves the old file and gives the reason in *error.
bool Save(const QString& path, const HarmonySettings& settings, QString* error = nullptr);

// Reads a file's text. A file that does not fit the format is refused with the reason in
// *why and `out` is left unchanged: fewer than 4 or more than 13 lines, a type outside
// 0..3, a number of colours that is not a number, limits that are not two numbers, a start
// or end colour that is no complete transfer string, a point string that is not three
// fields of at most 21 knobs, a modifier string that is not three fields of at most 51
// whole numbers with no field shorter than the hue field, or any value beyond +-100000.
// Missing lines at the end read as empty. A number of colours outside 2..20 is kept as
// read: the window leaves its step count alone then.
bool Parse(const QByteArray& bytes, HarmonySettings& out, QString* why = nullptr);
bool Load(const QString& path, HarmonySettings& out, QString* why = nullptr);

// Checks one stored string; the reason of a refusal in *why.
bool CheckPoints(const QString& points, QString* why = nullptr);
bool CheckModifiers(const QString& modifiers, QString* why = nullptr);

}
