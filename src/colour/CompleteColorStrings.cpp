/*
 * Formats a colour record's values as display text, lazily. BuildColorStrings takes a snapshot of
 * the numbers, the CMYK state and the locale's decimal separator into an immutable
 * CompleteColorText shared through a pointer. Each accessor asks text() for one TextPart, and Get
 * formats that part once under its own once_flag into strings that all copies share. The file also
 * writes values into edit fields with their change notification bypassed, and sets a colour from a
 * transfer line read by TransferString.
 */
#include "colour/CompleteColor.h"
#include "colour/TransferString.h"
#include "colour/doubleEditFieldTarget.h"
#include "platform/text/NumberText.h"

#include <QLocale>
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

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

// For example, 10 becomes "a", then "A", then "0A".
QString hex2(int v) { return QString::number(v, 16).toUpper().rightJustified(2, u'0'); }

// Hexcone HSV of 0..255 channels as fractions of 1. A grey (and black) has hue and
// saturation 0.
void hsv(int r, int g, int b, double& h, double& s, double& v)
{
    // For example, 255, 128, 0 gives v = 1, s = 1 and, since red is the maximum, 60 × 128 / 255 ≈
    // 30.12 degrees, so h ≈ 0.084.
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
    // Red as maximum with blue above green gives a negative angle: 255, 0, 128 gives -30.12, which
    // becomes 329.88.
    if (deg < 0)
        deg += 360;
    h = deg / 360;
}

} // namespace

// What the strings are made of, taken when BuildColorStrings runs; each model's strings
// are formatted from it on first read, once for every copy of the record.
class CompleteColorText {
public:
    using Part = CompleteColor::TextPart;
    // The separator is captured here, so a later change of locale does not change text formatted
    // from this snapshot.
    struct Values {
        double Red, Green, Blue, H, L, C, a, b, x, y, z;
        int32_t cmyk[4];
        bool hasCMYK;
        QString separator;
    };
    explicit CompleteColorText(Values v) : values(std::move(v)) {}

    // Get returns the whole struct, but only the parts already requested have been filled; the
    // accessors therefore go through their own part.
    const CompleteColorStrings& Get(Part part) const
    {
        std::call_once(once[std::size_t(part)], [this, part] { Format(values, part, strings); });
        return strings;
    }

    // Writes only the strings of the part; the parts share no string.
    static void Format(const Values& v, Part part, CompleteColorStrings& out);

private:
    Values values;
    // There is one flag per part, sized by Count, so formatting one part never waits on or repeats
    // another.
    mutable std::array<std::once_flag, std::size_t(Part::Count)> once;
    // This is mutable because Get is const but fills the strings on first read.
    mutable CompleteColorStrings strings;
};

namespace {

// A model's three values: "<model> (x y z)", each value on its own, and "x y z".
void setThree(QStringView model, const QString& x, const QString& y, const QString& z, QString& whole,
              std::array<QString, 4>& each, QString& spaced)
{
    // each[3] is never written and stays empty. For example, 12, 34, 56 give "12 34 56" and "RGB
    // (12 34 56)".
    each[0] = x;
    each[1] = y;
    each[2] = z;
    spaced = x + u' ' + y + u' ' + z;
    whole = model % u" (" % spaced % u')';
}

}

void CompleteColorText::Format(const Values& v, Part part, CompleteColorStrings& out)
{
    // The local Format wraps NumberText::Format with the snapshot's separator.
    const auto Format = [&v](double value, QStringView pattern) {
        return NumberText::Format(value, pattern, v.separator);
    };
    switch (part) {
    case Part::RGB: {
        setThree(u"RGB", Str(v.Red), Str(v.Green), Str(v.Blue), out.RGBString, out.RGBStringV, out.RGBStringS);
        break;
    }
    case Part::HLC: {
        setThree(u"HLC", Format(v.H, u"###"), Format(v.L, u"###"), Format(v.C, u"###"), out.HLCString, out.HLCStringV,
                 out.HLCStringS);
        break;
    }
    case Part::CMYK: {
        QString cmyk[4];
        for (int i = 0; i < 4; ++i)
            cmyk[i] = v.hasCMYK ? Format(v.cmyk[i], u"###") : CompleteColor::NoCMYKText;
        out.CMYKString = QStringLiteral("CMYK (") + cmyk[0] + u' ' + cmyk[1] + u' ' + cmyk[2] + u' ' + cmyk[3] + u')';
        for (int i = 0; i < 4; ++i)
            out.CMYKStringV[i] = cmyk[i];
        out.CMYKStringS = cmyk[0] + u' ' + cmyk[1] + u' ' + cmyk[2] + u' ' + cmyk[3];
        break;
    }
    case Part::Lab: {
        setThree(u"L*a*b*", Format(v.L, u"###.00"), Format(v.a, u"-###.00"), Format(v.b, u"-###.00"), out.LabString,
                 out.LabStringV, out.LabStringS);
        break;
    }
    case Part::LabInt: {
        const QString iL = Format(v.L, u"###"), ia = Format(v.a, u"-###"), ib = Format(v.b, u"-###");
        out.LabStringInt = QStringLiteral("L*a*b* (") + iL + u' ' + ia + u' ' + ib + u')';
        out.LabIntString = iL + u' ' + ia + u' ' + ib;
        break;
    }
    case Part::Hex:
        out.HexaRGBString =
            u'#' + hex2(wholeChannel(v.Red)) + hex2(wholeChannel(v.Green)) + hex2(wholeChannel(v.Blue));
        break;
    case Part::HSV: {
        double hh, ss, vv;
        hsv(wholeChannel(v.Red), wholeChannel(v.Green), wholeChannel(v.Blue), hh, ss, vv);
        // Hue, saturation and value are shown as percentages of their full range, not hue in
        // degrees.
        out.HSVString =
            Format(hh * 100, u"###") + u' ' + Format(ss * 100, u"###") + u' ' + Format(vv * 100, u"###");
        break;
    }
    case Part::XYZ:
        // The XYZ reference is whichever the last conversion left: the display white or D50.
        out.xyzString = Format(v.x, u"#.0000") + u' ' + Format(v.y, u"#.0000") + u' ' + Format(v.z, u"#.0000");
        break;
    case Part::Count:
        break;
    }
}

void CompleteColor::BuildColorStrings()
{
    // meRGB is set at once, while the text is only formatted later. Each call makes a new text
    // object, so copies taken earlier keep their old text.
    meRGB = QColor(wholeChannel(Red), wholeChannel(Green), wholeChannel(Blue));
    mText = std::make_shared<const CompleteColorText>(CompleteColorText::Values{
        Red, Green, Blue, H, mL, C, a, b, x, y, z, {Cyan, Magenta, Yellow, Black}, hasCMYK,
        NumberText::LocaleDecimalPoint()});
}

const CompleteColorStrings& CompleteColor::text(TextPart part) const
{
    // Before the first BuildColorStrings, mText is null and every accessor gets this empty struct.
    static const CompleteColorStrings none;
    return mText ? mText->Get(part) : none;
}

QString CompleteColor::get3DColor() const
{
    // The channels are divided without clamping, so RGB set out of range gives fractions outside
    // 0..1.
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
    // The flag must be set before the value is assigned, because the assignment causes the text
    // change it suppresses. Null fields are skipped here and below.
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
    // updateCMYKs runs first so the fields receive current percentages. When hasCMYK is false, no
    // field is flagged or changed.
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
    // A system colour is always read as L*a*b*, whatever its space field says.
    case TransferKind::SystemColor:
        SetTo(ColorSetKind::Lab, v[0], v[1], v[2], QString());
        return true;
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB:
        // Field 1 decides the model, as it does in the input panel. RGB channels are bounded to
        // 0..255 first: far outside that range the tone curve overflows and L*a*b* turns NaN.
        if (t->space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
            SetTo(t->space, std::clamp(v[0], 0.0, 255.0), std::clamp(v[1], 0.0, 255.0), std::clamp(v[2], 0.0, 255.0),
                  QString());
        else
            SetTo(t->space, v[0], v[1], v[2], QString());
        return true;
    case TransferKind::CMYK:
        // stale = true lets the next updateCMYKs replace the given percentages with the
        // handbook's.
        CMYKSetTo(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3]), true);
        return true;
    }
    return false;
}
