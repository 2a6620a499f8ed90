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
    if (shape.triangles.size() % 3 != 0 || shape.lines.size() % 2 != 0
        || shape.triangleNormals.size() * 3 != shape.triangles.size())
        __builtin_trap();
    if (std::isnan(shape.boundsRadius))
        __builtin_trap();
    return 0;
}
