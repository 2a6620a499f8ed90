#pragma once
#include "colour/ColorKinds.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The transfer string: one colour as it travels between windows (the input panel's
// send-to buttons, the harmony hand-over, CompleteColor::SetFromHarmonie). Fields are
// joined by "#", the first one is the kind (TransferKind):
//
//   0#row#L#a#b#popup[#system#colour]   a colour of a colour system: its list row, its
//                                       L*a*b* values and the popup index of its system;
//                                       the names follow when neither holds a "#"
//   1#L*a*b*#L#a#b    2#HLC#H#L#C    3#RGB#R#G#B    4#CMYK#C#M#Y#K
//
// Numbers are written in the plain form with "." whatever the locale, and read with the
// plain reader (leading number of a field, 0 when there is none).
namespace TransferString {

struct Transfer {
    TransferKind kind = TransferKind::Lab;
    // Field 1 of the value kinds as read ("L*a*b*", "HLC", ...): the reader's colour
    // space, which need not match the kind. Writing uses the kind's own space.
    QString space;
    // L*a*b* for the system colour and Lab kinds; H, L, C; R, G, B; C, M, Y, K.
    std::array<double, 4> values{};
    // System colour only: list row and popup index, -1 for none; names when carried.
    int row = -1;
    int popup = -1;
    bool hasNames = false;
    QString systemName;
    QString colourName;
};

// Whether a kind is one of the five the string knows.
bool IsKnown(TransferKind kind);
// The colour space written in field 1 of a value kind ("L*a*b*", "HLC", "RGB", "CMYK").
QString SpaceOf(TransferKind kind);

Transfer SystemColour(int row, double L, double a, double b, int popup, const QString& system,
                      const QString& colour);
Transfer Values(TransferKind kind, double v1, double v2, double v3, double v4 = 0);

// The string of a transfer; empty for an unknown kind.
QString Write(const Transfer& transfer);

// Reads a transfer string. Nothing (nullopt) for a blank or unreadable kind field, a
// string with fewer fields than its kind needs (CMYK 6, the other kinds 5; a system
// colour without field 5 has popup -1) or a number that is not finite. An unknown kind number is returned as
// it stands, with no values: callers decide what it means to them.
std::optional<Transfer> Parse(QStringView text);

}
