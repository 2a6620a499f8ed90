/*
 * Paints a 128-pixel square mosaic from a list of colours and writes it as JPEG through QSaveFile,
 * so a failed encode leaves any existing file untouched. An empty list gives a plain white
 * picture.
 */
#include "Artwork.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

bool WriteArtwork(const std::vector<QColor>& colours, const QString& path)
{
    constexpr int Size = 128;
    QImage img(Size, Size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int n = static_cast<int>(colours.size());
    if (n > 0) {
        // The grid side is ceil(sqrt(n)) capped at 8: 10 colours give 4 × 4 cells of 32 pixels,
        // and 200 colours give 8 × 8.
        const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))), 1, 8);
        const int cells = side * side;
        const int cell = Size / side;
        QPainter p(&img);
        for (int i = 0; i < cells; ++i) {
            // Evenly spread over the system; a short system repeats its last colours.
            const int idx = n <= cells ? std::min(i, n - 1) : static_cast<int>((static_cast<long long>(i) * n) / cells);
            const int x = (i % side) * cell, y = (i / side) * cell;
            // The last column and row take the leftover pixels: side 3 gives cells of 42, 42 and
            // 44.
            const int w = (i % side == side - 1) ? Size - x : cell;
            const int h = (i / side == side - 1) ? Size - y : cell;
            p.fillRect(x, y, w, h, colours[idx]);
        }
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!img.save(&f, "JPEG", 90)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
