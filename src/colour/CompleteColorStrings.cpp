#include "colour/CompleteColor.h"
#include "colour/TransferString.h"
#include "colour/doubleEditFieldTarget.h"
#include "platform/text/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

using NumberText::Str;

namespace {

int wholeChannel(double v)
{
    if (!(v >= 0))
        return 0;
    if (v > 255)
        return 255;
    return static_cast<int>(std::lround(v));
}

QString hex2(int v) { return QString::number(v, 16).toUpper().rightJustified(2, u'0'); }

// Hexcone HSV of 0..255 channels as fractions of 1. A grey (and black) has hue and
// saturation 0.
void hsv(int r, int g, int b, double& h, double& s, double& v)
{
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    v = mx / 255.0;
    s = mx == 0 ? 0.0 : double(mx - mn) / mx;
    if (mx == mn) {
        h = 0;
        return;
    }
    const double d = mx - mn;
    double deg;
    if (mx == r)
        deg = 60 * ((g - b) / d);
    else if (mx == g)
        deg = 60 * ((b - r) / d + 2);
    else
        deg = 60 * ((r - g) / d + 4);
    if (deg < 0)
        deg += 360;
    h = deg / 360;
}

} // namespace

void CompleteColor::BuildColorStrings()
{
    // One look-up of the locale's separator for the whole pass.
    const QString separator = QLocale().decimalPoint();
    const auto Format = [&separator](double v, QStringView pattern) {
        return NumberText::Format(v, pattern, separator);
    };
    const int r = wholeChannel(Red), g = wholeChannel(Green), bl = wholeChannel(Blue);
    meRGB = QColor(r, g, bl);

    const QString sR = Str(Red), sG = Str(Green), sB = Str(Blue);
    const QString hH = Format(H, u"###"), hL = Format(mL, u"###"), hC = Format(C, u"###");
    QString cmyk[4];
    if (hasCMYK) {
        cmyk[0] = Format(Cyan, u"###");
        cmyk[1] = Format(Magenta, u"###");
        cmyk[2] = Format(Yellow, u"###");
        cmyk[3] = Format(Black, u"###");
    } else {
        for (QString& s : cmyk)
            s = NoCMYKText;
    }
    const QString lL = Format(mL, u"###.00"), la = Format(a, u"-###.00"), lb = Format(b, u"-###.00");
    const QString iL = Format(mL, u"###"), ia = Format(a, u"-###"), ib = Format(b, u"-###");

    RGBString = QStringLiteral("RGB (") + sR + u' ' + sG + u' ' + sB + u')';
    HLCString = QStringLiteral("HLC (") + hH + u' ' + hL + u' ' + hC + u')';
    CMYKString = QStringLiteral("CMYK (") + cmyk[0] + u' ' + cmyk[1] + u' ' + cmyk[2] + u' ' + cmyk[3] + u')';
    LabString = QStringLiteral("L*a*b* (") + lL + u' ' + la + u' ' + lb + u')';
    LabStringInt = QStringLiteral("L*a*b* (") + iL + u' ' + ia + u' ' + ib + u')';
    LabIntString = iL + u' ' + ia + u' ' + ib;
    RGBStringV[0] = sR;
    RGBStringV[1] = sG;
    RGBStringV[2] = sB;
    HLCStringV[0] = hH;
    HLCStringV[1] = hL;
    HLCStringV[2] = hC;
    for (int i = 0; i < 4; ++i)
        CMYKStringV[i] = cmyk[i];
    LabStringV[0] = lL;
    LabStringV[1] = la;
    LabStringV[2] = lb;
    HexaRGBString = u'#' + hex2(r) + hex2(g) + hex2(bl);
    double hh, ss, vv;
    hsv(r, g, bl, hh, ss, vv);
    HSVString = Format(hh * 100, u"###") + u' ' + Format(ss * 100, u"###") + u' ' + Format(vv * 100, u"###");
    RGBStringS = sR + u' ' + sG + u' ' + sB;
    LabStringS = lL + u' ' + la + u' ' + lb;
    HLCStringS = hH + u' ' + hL + u' ' + hC;
    CMYKStringS = CMYKStringV[0] + u' ' + CMYKStringV[1] + u' ' + CMYKStringV[2] + u' ' + CMYKStringV[3];
    xyzString = Format(x, u"#.0000") + u' ' + Format(y, u"#.0000") + u' ' + Format(z, u"#.0000");
}

QString CompleteColor::get3DColor() const
{
    return Str(Red / 255) + u' ' + Str(Green / 255) + u' ' + Str(Blue / 255);
}

QString CompleteColor::NameAndRGB() const
{
    return ColorLabel + u':' + Str(Red) + u':' + Str(Green) + u':' + Str(Blue);
}

QString CompleteColor::CLFData() const
{
    using NumberText::Format;
    return Format(mL, u"##.00") + QChar(9) + Format(a, u"-##.00") + QChar(9) + Format(b, u"-##.00");
}

namespace {
// The text change that follows a value assignment must not reach the field's host.
void bypass(std::initializer_list<doubleEditFieldTarget*> fields)
{
    for (doubleEditFieldTarget* f : fields)
        if (f)
            f->ByPassTextChange = true;
}
} // namespace

void CompleteColor::SetLabsTO(doubleEditFieldTarget* l, doubleEditFieldTarget* fa, doubleEditFieldTarget* fb) const
{
    bypass({l, fa, fb});
    if (l)
        l->setDoubleValue(mL);
    if (fa)
        fa->setDoubleValue(a);
    if (fb)
        fb->setDoubleValue(b);
}

void CompleteColor::SetHLCsTO(doubleEditFieldTarget* h, doubleEditFieldTarget* l, doubleEditFieldTarget* c) const
{
    bypass({h, l, c});
    if (h)
        h->setIntValue(H);
    if (l)
        l->setIntValue(mL);
    if (c)
        c->setIntValue(C);
}

void CompleteColor::SetRGBsTO(doubleEditFieldTarget* r, doubleEditFieldTarget* g, doubleEditFieldTarget* fb) const
{
    bypass({r, g, fb});
    if (r)
        r->setIntValue(Red);
    if (g)
        g->setIntValue(Green);
    if (fb)
        fb->setIntValue(Blue);
}

bool CompleteColor::SetCMYKsTO(doubleEditFieldTarget* c, doubleEditFieldTarget* m, doubleEditFieldTarget* fy,
                               doubleEditFieldTarget* k)
{
    updateCMYKs();
    if (!hasCMYK)
        return false;
    bypass({c, m, fy, k});
    if (c)
        c->setIntValue(Cyan);
    if (m)
        m->setIntValue(Magenta);
    if (fy)
        fy->setIntValue(Yellow);
    if (k)
        k->setIntValue(Black);
    return true;
}

bool CompleteColor::SetFromHarmonie(const QString& line)
{
    // The string is read whole before anything is set, so a short line changes nothing.
    const std::optional<TransferString::Transfer> t = TransferString::Parse(line);
    if (!t || !TransferString::IsKnown(t->kind))
        return false;
    const auto& v = t->values;
    switch (t->kind) {
    case TransferKind::SystemColor:
        SetTo(ColorSetKind::Lab, v[0], v[1], v[2], QString());
        return true;
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB:
        // Field 1 decides the model, as it does in the input panel.
        SetTo(t->space, v[0], v[1], v[2], QString());
        return true;
    case TransferKind::CMYK:
        CMYKSetTo(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3]), true);
        return true;
    }
    return false;
}
