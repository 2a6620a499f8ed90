// Any bytes read as 3D model text: the reader refuses or reads it, never crashes, and what it
// reads has whole triangles and segments and a bounding sphere that is a number; a refused text leaves an empty shape.
#include "platform/scene3d/Model3DText.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Model3DShape shape;
    QString error;
    if (!Model3DText::Parse(text, shape, &error)) {
        if (!shape.Empty() || error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (shape.corners.size() % 3 != 0 || shape.lines.size() % 2 != 0 || shape.paints.empty() != shape.corners.empty())
        __builtin_trap();
    for (const quint32 k : shape.corners)
        if (k >= quint32(shape.points.size()))
            __builtin_trap();
    // The colour runs start at the first corner and go on in order, each within the corners.
    for (size_t i = 0; i < shape.paints.size(); ++i)
        if ((i == 0 && shape.paints[i].first != 0) || (i > 0 && shape.paints[i].first <= shape.paints[i - 1].first)
            || shape.paints[i].first >= size_t(shape.corners.size()))
            __builtin_trap();
    if (std::isnan(shape.boundsRadius))
        __builtin_trap();
    return 0;
}
