#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QImage>
#include <memory>

// Draws a Space3D into a picture without OpenGL, as the OpenGL renderer draws it: the same
// camera, the same light (ambient from the flood level plus the light at the camera), balls
// shaded as spheres, faces lit per corner, lines, translucent faces last without hiding each
// other, the wireframe view. Used where the only OpenGL would itself be a software one (a
// machine without a graphics device), and where OpenGL cannot run the view at all.
// One instance per view: it keeps what it worked out for a group until the group changes.
class Space3DSoftRenderer {
public:
    Space3DSoftRenderer();
    ~Space3DSoftRenderer();
    Space3DSoftRenderer(const Space3DSoftRenderer&) = delete;
    Space3DSoftRenderer& operator=(const Space3DSoftRenderer&) = delete;

    // Draws the whole view into image, whose size (device pixels) gives the viewport; an image
    // of another size or format than the last is made anew (Format_RGB32).
    void Render(const Space3D& space, QImage& image);

    // Large pictures are drawn in bands of rows side by side on several cores, the calling
    // thread drawing one of them; the picture is the same whatever the number of bands.
    // count > 0 fixes the number of bands (1: all on the calling thread); 0, the default,
    // chooses by the picture's size and the cores at hand.
    void SetBands(int count);

private:
    struct State;
    std::unique_ptr<State> state;
};
