#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>

// Every picture the program shows by name (button face strips, backdrops, logos,
// group icons) is drawn here by our own code, once, and cached by name.
namespace Pictures {

// A picture as its painter made it. A face strip (five frames of w x h stacked top to bottom:
// normal, hover, pressed, disabled, mask) may have its frames drawn when one is first asked for,
// so that a button draws only the faces it shows; whoever takes the whole picture gets every
// frame drawn. Copies share the frames drawn.
class Frames {
public:
    // Draws frame k of the strip (frame 3 may read frame 0, which is drawn before it).
    using FrameDraw = std::function<void(QImage& strip, int k)>;

    Frames() = default;
    Frames(const QImage& whole) : whole(whole) {} // NOLINT: a whole picture stands for its frames
    // A strip of w x h frames on `start`, each frame drawn by `draw` when first asked for.
    Frames(const QImage& start, int w, int h, FrameDraw draw);

    bool isNull() const { return lazy ? false : whole.isNull(); }
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The whole picture, every frame drawn.
    QImage image() const;
    operator QImage() const { return image(); } // NOLINT: readers of a face strip take the picture
    // The strip with frame k drawn; frames not asked for yet may still be blank.
    QImage withFrame(int k) const;

private:
    struct Lazy;
    QImage whole;
    std::shared_ptr<Lazy> lazy;
};

// The picture of the given name, or a null image when no such picture exists.
// Face strips of picture-strip buttons are five frames stacked vertically
// (normal, hover, pressed, disabled, mask) unless their painter says otherwise.
QImage Get(const QString& name);
// The same picture drawn anew and not kept: for a large picture that its one user turns
// into the form it works with.
QImage Make(const QString& name);
QPixmap GetPixmap(const QString& name);
// The picture of the given name as its frames: a face strip's frames are drawn when first needed.
Frames GetFrames(const QString& name);

// Shared flat style, so that every painter looks alike.
namespace Style {
QColor Background();     // window backdrop
QColor Face();           // button face
QColor FacePressed();
QColor FaceHover();
QColor FaceSelected();
QColor Ink();            // text and glyphs
QColor Accent();         // highlights, progress bars
}

}
