// Any byte string imported as a text colour file of every kind; the result must read back
// with one record per non-blank line.
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static int n = 0;
    static const char* kinds[] = {".clf", ".jqv", ".fog", ".dll", ".CLF"};
    const QString src = dir.path() + "/in" + kinds[n++ % 5];
    {
        QFile f(src);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString dest = dir.path() + "/out.bcs";
    const auto r = CSFiles::ConvertToBinary(src, dest);
    if (!r.ok)
        return 0;
    std::vector<BcsFile::Record> records;
    BcsFile::Header h;
    qint64 dropped = 0;
    if (BcsFile::ReadFile(dest, records, &h, &dropped) != BcsFile::ReadStatus::Ok)
        __builtin_trap();
    if (qint64(records.size()) != r.records || dropped != 0)
        __builtin_trap();
    return 0;
}
