#pragma once
#include "controls/ControlPaint.h"

#include <QColor>

class QPainter;

// Drawing shared by the two-knob range sliders (doubleSlider, HLCDoubleSlider).
namespace RangeSliderPaint {

// The plain groove: four grey outlines stepping down from the middle line and a
// dark 6-pixel band, grooveWidth wide from x. Both painters antialiased; the mask
// already cleared to white.
void drawPlainGroove(QPainter& g, QPainter& m, int x, int h, int grooveWidth);

// Both knobs (and, with middleX set, the middle mark) into the knob picture of
// w x h: the colour shaded from base towards the grey `toward`, one thirteenth of
// the way per row; the mask cut to the two triangles and the mark.
void drawKnobs(ControlPaint::MaskedPicture& knobs, const QColor& base, double toward, int w, int h,
               int knobTop, int leftX, int rightX, bool hasMiddle, int middleX);

}
