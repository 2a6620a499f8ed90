#pragma once
#include <QColor>
#include <QString>
#include <vector>

// The artwork picture of a colour system: a mosaic of up to 8 x 8 of its colours, taken evenly
// from the whole system, 128 x 128 pixels, JPEG quality 90. The encoder writes no time stamp,
// so the same colours give the same bytes.
bool WriteArtwork(const std::vector<QColor>& colours, const QString& path);
