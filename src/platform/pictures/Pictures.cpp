/*
 * Resolves picture names to Frames by asking the painters in turn and caching each result by name
 * under one mutex. A Frames either wraps a finished image or shares a Lazy strip whose five frames
 * are drawn on demand under the strip's own mutex.
 */
#include "platform/pictures/Pictures.h"
#include "platform/pictures/PicturePainters.h"

#include <QHash>
#include <QMutex>

namespace Pictures {

struct Frames::Lazy {
    QMutex mutex;
    QImage strip;
    QSize size;
    FrameDraw draw;
    // Bit k is set once frame k is drawn; 0x1F means all five are drawn.
    unsigned drawn = 0;

    // Draws frame k unless it is drawn (under the mutex).
    void ensure(int k)
    {
        if (k < 0 || k > 4 || (drawn & (1u << k)))
            return;
        // Frame 3 is made from frame 0, so frame 0 is drawn first; the check of drawn on entry
        // ends this recursion.
        if (k == 3)
            ensure(0);
        draw(strip, k);
        // The disabled frame is made anew over what the pressed face's glyph, sunk by a pixel,
        // may have reached into it, as it is when the frames are drawn in turn.
        if (k != 3 && (drawn & (1u << 3)))
            draw(strip, 3);
        drawn |= 1u << k;
        if (drawn == 0x1Fu)
            draw = nullptr;
    }
};

Frames::Frames(const QImage& start, int w, int h, FrameDraw draw)
    : lazy(std::make_shared<Lazy>())
{
    lazy->strip = start;
    // The full five-frame size is reported even while frames are blank: 35 x 35 frames give 35 x
    // 175.
    lazy->size = QSize(w, 5 * h);
    lazy->draw = std::move(draw);
}

QSize Frames::size() const { return lazy ? lazy->size : whole.size(); }

QImage Frames::image() const
{
    if (!lazy)
        return whole;
    QMutexLocker lock(&lazy->mutex);
    // Frame 3 comes last because drawing it before frame 4 would make ensure(4) draw it a second
    // time.
    for (int k : {0, 1, 2, 4, 3})
        lazy->ensure(k);
    return lazy->strip;
}

QImage Frames::withFrame(int k) const
{
    if (!lazy)
        return whole;
    QMutexLocker lock(&lazy->mutex);
    lazy->ensure(k);
    return lazy->strip;
}

namespace {

Frames makeFrames(const QString& name)
{
    QImage img = Painters::ShellPicture(name);
    if (!img.isNull())
        return img;
    // The first non-null answer wins, and ChromaticityDiagram is never asked here.
    Frames frames = Painters::ControlPicture(name);
    if (frames.isNull())
        frames = Painters::ToolPicture(name);
    if (frames.isNull())
        frames = Painters::Space3DPicture(name);
    if (frames.isNull())
        frames = Painters::VariationPicture(name);
    return frames;
}

}

Frames GetFrames(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, Frames> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(name);
    // A null result is cached too, so an unknown name runs the painters only once.
    if (it == cache.constEnd())
        it = cache.insert(name, makeFrames(name));
    return *it;
}

QImage Get(const QString& name) { return GetFrames(name).image(); }

QImage Make(const QString& name) { return makeFrames(name).image(); }

QPixmap GetPixmap(const QString& name) { return QPixmap::fromImage(Get(name)); }

namespace Style {
QColor Background() { return QColor(0x2B, 0x2E, 0x33); }
QColor Face() { return QColor(0x3A, 0x3F, 0x46); }
QColor FacePressed() { return QColor(0x24, 0x27, 0x2C); }
QColor FaceHover() { return QColor(0x4A, 0x51, 0x5A); }
QColor FaceSelected() { return QColor(0x2F, 0x6F, 0xB3); }
QColor Ink() { return QColor(0xEC, 0xEE, 0xF1); }
QColor Accent() { return QColor(0x4C, 0x9A, 0xE8); }
}

}
