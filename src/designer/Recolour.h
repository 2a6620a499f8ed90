#pragma once
#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

// The pixel arithmetic of the colour designer: the grey copy that carries a photograph's shading,
// the channel tables and the two recolouring rules. Whole numbers come from reals by dropping the
// fraction (towards zero); a channel from an HSV component is trunc(component x 255), with a
// tolerance of 1e-9 so that a component that is exactly k/255 in decimal stays k.
namespace Recolour {

using ChannelMap = std::array<int32_t, 256>;

struct HSV {
    double h = 0; // fraction of the full circle, 0 <= h < 1
    double s = 0;
    double v = 0;
};

// trunc((0.2125 R + 0.7154 G) + 0.0721 B); a grey (R = G = B) keeps its level.
int GreyLevel(QRgb pixel);
// The photograph with every pixel replaced by its grey level (RGB32).
QImage BuildTheGrayMask(const QImage& picture);

// entry i = clamp(offset + i, 0, 255).
ChannelMap BuildLightMap(int32_t offset);
// entry i = 255 - i.
ChannelMap BuildInvertMap();
// Maps the red, green and blue channel of every pixel through the table.
void ApplyMap(QImage& image, const ChannelMap& map);

HSV ToHSV(QRgb colour);
// Components outside 0..1 are limited to it first (a bright pixel of a bright colour exceeds 1).
QRgb FromHSV(double h, double s, double v);
int Channel(double component);

// v' = (v / G) x ((Vc + Vc x v / (Vc + v)) / 2); a 0/0 term (G = 0, or Vc = v = 0) counts as 0.
double LightValue(double v, double regionMean, double colourValue);
// trunc(lightness + (Vc - G) x 128) for finite terms.
int32_t LightOffset(int32_t lightness, double colourValue, double regionMean);

// Mean grey value (0..1) over the pixels listed; 0 for none.
double RegionMean(const QImage& grey, const std::vector<uint32_t>& pixels);

// The light rule as a table over the 256 grey levels: entry g is the final colour of a region pixel
// of grey level g (HSV of the colour at value v', then the light table). Equals RecolourPixelLight.
std::array<QRgb, 256> LightRuleTable(QRgb colour, double regionMean, int32_t lightness);
// One region pixel of grey level g under the light rule, step by step.
QRgb RecolourPixelLight(int grey, QRgb colour, double regionMean, int32_t lightness);

// The histogram rule over the region's grey levels: entry k of the table scales a pixel whose value
// rounds to k/100. Returns the final colour per grey level.
std::array<QRgb, 256> DarkRuleTable(QRgb colour, const QImage& grey, const std::vector<uint32_t>& pixels,
                                    int32_t lightness);

}
