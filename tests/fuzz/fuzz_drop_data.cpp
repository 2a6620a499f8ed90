// Any bytes as the data of a drop on the colour-system manager: as its own drag of library
// positions and as a list of links. Nothing crashes, a drag is taken only with this drag's
// first line and positions inside the library, and only local files come out of a link list.
#include "manager/ManagerRows.h"

#include <QMimeData>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString token = QStringLiteral("4711:3");
    for (const int librarySize : {0, 5, 40000}) {
        const std::vector<int> positions = ManagerRows::DraggedPositions(bytes, token, librarySize);
        if (!positions.empty() && !bytes.startsWith(token.toUtf8() + '\n'))
            __builtin_trap();
        for (const int p : positions)
            if (p < 0 || p >= librarySize)
                __builtin_trap();
    }
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), bytes);
    for (const QString& file : ManagerRows::DroppedFiles(&mime))
        if (file.isEmpty())
            __builtin_trap();
    ManagerRows::LooksLikeText(bytes);
    return 0;
}
