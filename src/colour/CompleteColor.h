#pragma once
#include "colour/ColorKinds.h"
#include "colour/ColorMath.h"
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class doubleEditFieldTarget;

// The display strings of a colour record (see CompleteColor::LabString and the rest).
struct CompleteColorStrings {
    QString LabString, RGBString, HLCString, CMYKString;
    std::array<QString, 4> RGBStringV, LabStringV, HLCStringV;
    std::array<QString, 5> CMYKStringV;
    QString sRGBString, LabStringInt, LabIntString, HexaRGBString, HSVString;
    QString RGBStringS, LabStringS, HLCStringS, CMYKStringS, xyzString;
};
class CompleteColorText;

// One colour in every model at once: L*a*b* (D50), HLC (hue in degrees, lightness,
// chroma), XYZ, RGB 0..255 in the current working space, CMYK percentages, a name and
// display strings. Every setter stores what it is given, derives the other models and
// rebuilds the strings (formatted when first read); CMYK is lazy too: setters mark it
// stale and updateCMYKs recomputes it from the handbook table K.
//
// A plain value type: copying copies everything. FireClone and CopyFrom are the
// program's named ways of taking an independent copy.
class CompleteColor {
public:
    double a = 0;
    double b = 0;
    double H = 0; // degrees; 0..360 when derived, as given when set through HLC
    double C = 0; // chroma; as given when set through HLC
    double Red = 0;
    double Green = 0;
    double Blue = 0;

    QString ColorLabel;

    // Declared in this order; every operation takes them as cyan, magenta, yellow, black.
    int32_t Cyan = 0;
    int32_t Black = 0;
    int32_t Magenta = 0;
    int32_t Yellow = 0;

    double lastDelta = 0; // the squared difference a search stored with this colour

    // Display strings of the values as they stood at the last BuildColorStrings, in
    // the locale's decimal separator of that moment. They are formatted on first read,
    // each model's strings on their own (a search makes many records whose texts nobody
    // shows, a list reads one or two models of many), shared by copies, and safe to read
    // from several threads.
    const QString& LabString() const { return text(TextPart::Lab).LabString; }
    const QString& RGBString() const { return text(TextPart::RGB).RGBString; }
    const QString& HLCString() const { return text(TextPart::HLC).HLCString; }
    const QString& CMYKString() const { return text(TextPart::CMYK).CMYKString; }
    const std::array<QString, 4>& RGBStringV() const { return text(TextPart::RGB).RGBStringV; }
    const std::array<QString, 4>& LabStringV() const { return text(TextPart::Lab).LabStringV; }
    const std::array<QString, 4>& HLCStringV() const { return text(TextPart::HLC).HLCStringV; }
    const std::array<QString, 5>& CMYKStringV() const { return text(TextPart::CMYK).CMYKStringV; }
    const QString& sRGBString() const { return text(TextPart::RGB).sRGBString; } // never written
    const QString& LabStringInt() const { return text(TextPart::LabInt).LabStringInt; }
    const QString& LabIntString() const { return text(TextPart::LabInt).LabIntString; }
    const QString& HexaRGBString() const { return text(TextPart::Hex).HexaRGBString; }
    const QString& HSVString() const { return text(TextPart::HSV).HSVString; }
    const QString& RGBStringS() const { return text(TextPart::RGB).RGBStringS; }
    const QString& LabStringS() const { return text(TextPart::Lab).LabStringS; }
    const QString& HLCStringS() const { return text(TextPart::HLC).HLCStringS; }
    const QString& CMYKStringS() const { return text(TextPart::CMYK).CMYKStringS; }
    const QString& xyzString() const { return text(TextPart::XYZ).xyzString; }
    QColor meRGB = QColor(0, 0, 0);

    // False when the percentages are unknown: the handbook search found no patch for
    // the colour (no table loaded, or nothing near in lightness). The CMYK strings then
    // show "—" and SetCMYKsTO leaves its fields alone.
    bool hasCMYK = true;

    // Text shown for each CMYK component when hasCMYK is false.
    static inline const QString NoCMYKText = QStringLiteral("\u2014");

    // A black colour with an empty name and stale CMYK.
    CompleteColor();
    // Set as SetTo with that kind and an empty name.
    CompleteColor(const QString& kind, float value1, float value2, float value3);
    // Converts nothing and builds no strings: every number 0, CMYK current.
    explicit CompleteColor(bool noConversion);

    double L() const { return mL; }
    // Sets the lightness, keeps a* and b*, derives HLC and RGB, marks CMYK stale.
    void setL(double v);

    // kind "L*a*b*", "HLC" (hue, lightness, chroma) or "RGB", compared without case.
    // Another kind changes no value but still rebuilds the strings, takes the label
    // and marks CMYK stale.
    void SetTo(const QString& kind, double value1, double value2, double value3, const QString& label);
    void SetTo(int32_t kind, double value1, double value2, double value3, const QString& label);
    void SetTo(ColorSetKind kind, double value1, double value2, double value3, const QString& label)
    {
        SetTo(static_cast<int32_t>(kind), value1, value2, value3, label);
    }

    // Recomputes HLC, XYZ, RGB and the strings from L*a*b* in the working space now in force.
    void SetNewProfile(const QString& profile = QString());

    QColor getRGBColor() const;
    // Sets the colour through "RGB" from a colour's channels; the label is cleared.
    void SetFromRGB(const QColor& colour);

    void BuildColorStrings();

    // Squared CIE 1994-type difference to (L, a, b); the receiver's stored chroma weights.
    double DeltaE(double L2, double a2, double b2) const
    {
        const double C2 = std::sqrt(a2 * a2 + b2 * b2);
        return ColorMath::DeltaE94Squared(mL, a, b, C, L2, a2, b2, C2, C);
    }
    // The same to another colour, with its stored chroma.
    double DeltaE(const CompleteColor& other) const
    {
        return ColorMath::DeltaE94Squared(mL, a, b, C, other.mL, other.a, other.b, other.C, C);
    }
    // CIE 1976.
    double DeltaEHunter(const CompleteColor& other) const
    {
        return ColorMath::DeltaEHunter(mL, a, b, other.mL, other.a, other.b);
    }
    // CMC l:c with c = 1; the receiver is the reference (its stored chroma and hue).
    double DeltaECMC(const CompleteColor& other, int32_t l) const
    {
        return ColorMath::DeltaECMC(mL, a, b, C, H, other.mL, other.a, other.b, other.C, l);
    }
    // CIEDE2000 with kL = kC = kH = 1, from the stored chromas.
    double DeltaECIE2000(const CompleteColor& other) const
    {
        return ColorMath::DeltaECIE2000(mL, a, b, C, other.mL, other.a, other.b, other.C);
    }
    // Luminance factor Y (0..100) from L* by the cube for every L*.
    double getContrast();
    // DIN 32975 contrast |(Y - Yref) / (Y + Yref)|.
    double DINContrast(double Yref);

    // Sets the colour from CMYK percentages (truncated, clamped to 0..100) through the
    // conversion tables. stale = true lets the next updateCMYKs replace the percentages
    // by the handbook's. The label is kept.
    void CMYKSetTo(float cyan, float magenta, float yellow, float black, bool stale);
    // Recomputes stale percentages from the handbook table K and rebuilds the strings.
    void updateCMYKs();
    bool NeedsRefresh() const { return needsRefresh; }

    // Copies L*a*b*, lastDelta, the label and the CMYK state of source and derives
    // the rest here.
    void CopyFrom(const CompleteColor& source);
    // An exact copy of the values, without conversion; CMYK freshness is kept.
    CompleteColor FireClone() const;

    // "r g b" with each channel / 255 as plain number text.
    QString get3DColor() const;
    // "label:R:G:B".
    QString NameAndRGB() const;
    // "L<tab>a<tab>b" with "##.00", "-##.00", "-##.00" in the locale's separator.
    QString CLFData() const;

    void SetLabsTO(doubleEditFieldTarget* l, doubleEditFieldTarget* a, doubleEditFieldTarget* b) const;
    void SetHLCsTO(doubleEditFieldTarget* h, doubleEditFieldTarget* l, doubleEditFieldTarget* c) const;
    void SetRGBsTO(doubleEditFieldTarget* r, doubleEditFieldTarget* g, doubleEditFieldTarget* b) const;
    // Refreshes stale CMYK first. Returns false and leaves the fields as they are when
    // the colour has no CMYK (see hasCMYK).
    bool SetCMYKsTO(doubleEditFieldTarget* c, doubleEditFieldTarget* m, doubleEditFieldTarget* y,
                    doubleEditFieldTarget* k);

    // Reads one "#"-joined transfer line (kinds as TransferKind). A line with too few
    // fields or an unknown kind changes nothing; returns whether the colour was set.
    bool SetFromHarmonie(const QString& line);

    // The conversion chain on plain numbers, without a record and without strings:
    // L*a*b* (D50) to whole-number RGB 0..255 in the working space in force, and back.
    static void LabToRGB(double L, double a, double b, double& R, double& G, double& B);
    // The colour a record set to L*a*b* shows (getRGBColor), without making the record.
    static QColor LabToColor(double L, double a, double b);
    static void RGBToLab(double R, double G, double B, double& L, double& a, double& b);

    // XYZ of the last conversion: relative to the display white after L*a*b* to RGB,
    // relative to D50 after RGB to L*a*b*.
    double X() const { return x; }
    double Y() const { return y; }
    double Z() const { return z; }

protected:
    double x = 0;
    double y = 0;
    double z = 0;

private:
    void hlc2lab();
    void lab2hlc();
    void lab2rgb();
    void rgb2lab();
    void lab2xyz();
    void xyz2rgb();
    void rgb2xyz();
    void xyz2lab();
    void CMYK2Lab();
    void CMYK2LabTVR();
    void PredictRGBs();
    static double hueab(double a, double b) { return ColorMath::HueAngle(a, b); }

    // The strings that are formatted together: reading one formats the others of its part.
    enum class TextPart : unsigned char { RGB, HLC, CMYK, Lab, LabInt, Hex, HSV, XYZ, Count };
    const CompleteColorStrings& text(TextPart part) const;

    double mL = 0;
    bool needsRefresh = false;
    // Null until the first BuildColorStrings: every string empty.
    std::shared_ptr<const CompleteColorText> mText;
    double Contrast = 0;

    friend class CompleteColorTestAccess;
    friend class CompleteColorText;
};
