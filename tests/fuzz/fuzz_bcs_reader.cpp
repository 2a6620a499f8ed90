// Any byte string read as a .bcs file (named records and the table variant) and as a header.
#include "platform/text/BinaryStream.h"
#include "systems/BcsFile.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<BcsFile::Record> records;
    BcsFile::Header header;
    qint64 dropped = 0;
    BcsFile::ReadData(bytes, records, &header, &dropped);
    // Every record read lies inside the data: at least 13 bytes each, nothing invented.
    if (qint64(records.size()) * 13 > qint64(size) || dropped < 0 || dropped > qint64(size))
        __builtin_trap();
    std::vector<BcsFile::TableRecord> table;
    BcsFile::ReadTableData(bytes, table);
    if (!table.empty() && qint64(table.size()) * 12 > qint64(size))
        __builtin_trap();
    return 0;
}
