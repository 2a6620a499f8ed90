/*
 * Reads and writes the binary colour-system file, whose header is two short texts around a 16-bit
 * entry count plus an enabled flag, followed by records that run to the end of the data. Reading
 * loads the whole file into memory, parses the header, then reads records until the data ends,
 * reporting the bytes of a last record cut short. Writing goes through Writer, which streams into
 * an AtomicSave file in a fixed order: Open, WriteHeader, the records, SetEntryCount, then Commit.
 * The count slot is first written as 0 and later patched by seeking back to the position
 * WriteHeader saved.
 */
#include "systems/BcsFile.h"

#include "platform/text/AtomicSave.h"
#include "platform/text/BinaryStream.h"

#include <QFile>
#include <QFileInfo>

namespace BcsFile {

int16_t EncodeEntryCount(qint64 n)
{
    // A negative count is stored as 0.
    if (n < 0)
        n = 0;
    // Example: n = 70000 gives v = -4465, whose low 16 bits read back as the int16 -4465.
    const qint64 v = n <= 65535 ? n : 65535 - n;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFF));
}

qint64 DecodeEntryCount(int16_t v)
{
    // Undoes the large-count case: -4465 decodes to 65535 + 4465 = 70000.
    return v >= 0 ? qint64(v) : 65535 - qint64(v);
}

qint64 FirstImpossibleRecord(const std::vector<Record>& records)
{
    // An empty vector, or one where every component passes IsLabValue, gives -1.
    for (size_t i = 0; i < records.size(); ++i)
        if (!IsLabValue(records[i].L) || !IsLabValue(records[i].a) || !IsLabValue(records[i].b))
            return qint64(i);
    return -1;
}

qint64 FirstImpossibleRecord(const std::vector<TableRecord>& records)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (!IsLabValue(records[i][0]) || !IsLabValue(records[i][1]) || !IsLabValue(records[i][2]))
            return qint64(i);
    return -1;
}

QString TypeField(const QString& tag)
{
    return tag + QChar(TagSeparator) + KindLabel;
}

QString NameField(const QString& baseName)
{
    // Example: base "Base" gives "English_Base:German_Base:", which GermanEntry reads back as
    // "Base".
    return QStringLiteral("English_") + baseName + QStringLiteral(":German_") + baseName + QLatin1Char(':');
}

QString GermanEntry(const QString& field)
{
    static const QString key = QStringLiteral("German_");
    const qsizetype start = field.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype from = start + key.size();
    // The entry ends at the first ':' after "German_", or earlier at a second "German_". With
    // neither, it runs to the end of the field.
    qsizetype end = field.indexOf(QLatin1Char(':'), from);
    const qsizetype second = field.indexOf(key, from);
    if (end < 0 || (second >= 0 && second < end))
        end = second;
    return end < 0 ? field.mid(from) : field.mid(from, end - from);
}

QString TagOf(const QString& typeField)
{
    // Example: "abc" + character 5 + label gives "abc"; a field without the separator is its own
    // tag.
    const qsizetype i = typeField.indexOf(QChar(TagSeparator));
    return i < 0 ? typeField : typeField.left(i);
}

QString FitBaseName(const QString& baseName, bool* wasCut)
{
    bool cut = false;
    // When nothing is cut, the original string is returned rather than the UTF-8 round trip.
    const QByteArray b = Utf8Truncated(baseName, MaxBaseNameBytes, &cut);
    if (wasCut)
        *wasCut = cut;
    return cut ? QString::fromUtf8(b) : baseName;
}

bool ReadHeader(BinaryReader& reader, Header& header)
{
    // The reads follow the on-disk order, and failure is checked once after all four. Tag, display
    // name and recordsStart are set only when the whole header was read.
    header.typeField = reader.ReadShortText();
    header.storedCount = reader.ReadInt16();
    header.nameField = reader.ReadShortText();
    header.enabled = reader.ReadBoolean();
    if (reader.Failed())
        return false;
    header.tag = TagOf(header.typeField);
    header.displayName = GermanEntry(header.nameField);
    header.recordsStart = reader.Position();
    return true;
}

bool ReadHeader(const QString& path, Header& header)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    BinaryReader reader(&f);
    return ReadHeader(reader, header);
}

bool ReadRecord(BinaryReader& reader, Record& record)
{
    // The record is filled in a local first, so the caller's record is left untouched when the
    // data ends inside it.
    Record r;
    r.name = reader.ReadShortText();
    r.L = reader.ReadSingle();
    r.a = reader.ReadSingle();
    r.b = reader.ReadSingle();
    if (reader.Failed())
        return false;
    record = std::move(r);
    return true;
}

// The readers parse a whole file from memory: systems are small, and a value at a time through
// the file device costs more than the parsing itself.
static ReadStatus readRecords(QByteArrayView data, std::vector<Record>& records, Header* header, qint64* droppedBytes)
{
    BinaryReader reader(data);
    Header h;
    if (!ReadHeader(reader, h))
        return ReadStatus::TruncatedHeader;
    if (header)
        *header = h;
    // Capacity estimated at 14 bytes per record; the vector still grows if there are more.
    records.reserve(static_cast<size_t>(reader.Remaining() / 14));
    while (!reader.AtEnd()) {
        const qint64 start = reader.Position();
        Record r;
        // A short read stops the loop and counts every byte from that record's start to the end as
        // dropped. The status stays Ok, and the records before it are kept.
        if (!ReadRecord(reader, r)) {
            if (droppedBytes)
                *droppedBytes = data.size() - start;
            break;
        }
        records.push_back(std::move(r));
    }
    return ReadStatus::Ok;
}

static ReadStatus readTable(QByteArrayView data, std::vector<TableRecord>& records, Header* header, qint64* droppedBytes)
{
    BinaryReader reader(data);
    Header h;
    if (!ReadHeader(reader, h))
        return ReadStatus::TruncatedHeader;
    if (header)
        *header = h;
    // Table records are a fixed 12 bytes (three Singles), so the number of whole records is known
    // in advance. Example: 40 bytes after the header give 3 records, and the 4 left over are
    // reported as dropped.
    const qint64 whole = reader.Remaining() / 12;
    records.reserve(static_cast<size_t>(whole));
    for (qint64 i = 0; i < whole; ++i) {
        TableRecord t;
        t[0] = reader.ReadSingle();
        t[1] = reader.ReadSingle();
        t[2] = reader.ReadSingle();
        if (reader.Failed())
            break;
        records.push_back(t);
    }
    if (droppedBytes)
        *droppedBytes = reader.Remaining();
    return ReadStatus::Ok;
}

ReadStatus ReadFile(const QString& path, std::vector<Record>& records, Header* header, qint64* droppedBytes)
{
    // Output and dropped count are reset first, so a file that cannot be opened leaves them empty
    // and zero.
    records.clear();
    if (droppedBytes)
        *droppedBytes = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ReadStatus::CannotOpen;
    return readRecords(f.readAll(), records, header, droppedBytes);
}

qint64 CountRecords(const QString& path)
{
    std::vector<Record> records;
    // Reads every record only to count them; CannotOpen and TruncatedHeader both give -1.
    return ReadFile(path, records) == ReadStatus::Ok ? qint64(records.size()) : -1;
}

ReadStatus ReadTable(const QString& path, std::vector<TableRecord>& records, Header* header, qint64* droppedBytes)
{
    records.clear();
    if (droppedBytes)
        *droppedBytes = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ReadStatus::CannotOpen;
    return readTable(f.readAll(), records, header, droppedBytes);
}

ReadStatus ReadData(const QByteArray& data, std::vector<Record>& records, Header* header, qint64* droppedBytes)
{
    records.clear();
    if (droppedBytes)
        *droppedBytes = 0;
    return readRecords(data, records, header, droppedBytes);
}

ReadStatus ReadTableData(const QByteArray& data, std::vector<TableRecord>& records, Header* header,
                         qint64* droppedBytes)
{
    records.clear();
    if (droppedBytes)
        *droppedBytes = 0;
    return readTable(data, records, header, droppedBytes);
}

Writer::Writer() = default;
Writer::~Writer() { Cancel(); }

bool Writer::Open(const QString& path)
{
    // Any unfinished earlier write is abandoned first. On failure, out stays null, so every later
    // write call returns without doing anything.
    Cancel();
    file = std::make_unique<AtomicSave::File>(path);
    if (!file->open()) {
        error = file->errorString();
        file.reset();
        return false;
    }
    out = std::make_unique<BinaryWriter>(file.get());
    records = 0;
    cutNames = 0;
    baseCut = false;
    error.clear();
    return true;
}

void Writer::WriteHeader(const QString& tag, const QString& baseName, bool enabled)
{
    if (!out)
        return;
    // baseCut records whether the base name had to be shortened. countPos is taken just before the
    // placeholder count so SetEntryCount can overwrite it.
    const QString base = FitBaseName(baseName, &baseCut);
    out->WriteShortText(TypeField(tag));
    countPos = file->pos();
    out->WriteInt16(0);
    out->WriteShortText(NameField(base));
    out->WriteBoolean(enabled);
}

void Writer::WriteRecord(const QString& name, float L, float a, float b)
{
    if (!out)
        return;
    // A false return is counted in cutNames, the number CutNames reports as names cut to 255
    // bytes.
    if (!out->WriteShortText(name))
        ++cutNames;
    out->WriteSingle(L);
    out->WriteSingle(a);
    out->WriteSingle(b);
    // records counts calls made, independent of the entry count passed to SetEntryCount.
    ++records;
}

void Writer::WriteTableRecord(float L, float a, float b)
{
    if (!out)
        return;
    out->WriteSingle(L);
    out->WriteSingle(a);
    out->WriteSingle(b);
    ++records;
}

void Writer::SetEntryCount(qint64 n)
{
    if (!out)
        return;
    // The writer seeks back to the count slot and then returns to the end, so records written
    // afterwards still append. A failed seek leaves error set, which makes Commit fail.
    const qint64 end = file->pos();
    if (!file->seek(countPos)) {
        error = file->errorString();
        return;
    }
    out->WriteInt16(EncodeEntryCount(n));
    file->seek(end);
}

bool Writer::Commit()
{
    if (!file)
        return false;
    // The target is replaced only if the writer, every patch and the file all succeeded.
    bool ok = !out->Failed() && error.isEmpty() && !file->failed();
    if (ok && !file->commit())
        ok = false;
    if (!ok && error.isEmpty())
        error = file->failed() ? file->errorString() : QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    // Cancel runs whether or not the commit succeeded, releasing the writer and the file;
    // ErrorString stays available afterwards.
    Cancel();
    return ok;
}

void Writer::Cancel()
{
    if (file)
        file->cancel();
    out.reset();
    file.reset();
}

bool WriteFile(const QString& path, const QString& tag, const QString& baseName, qint64 entryCount,
               const std::vector<Record>& records, bool enabled, QString* error)
{
    // The stored entry count is the caller's entryCount, not records.size().
    Writer w;
    if (!w.Open(path)) {
        if (error)
            *error = w.ErrorString();
        return false;
    }
    w.WriteHeader(tag, baseName, enabled);
    for (const Record& r : records)
        w.WriteRecord(r.name, r.L, r.a, r.b);
    w.SetEntryCount(entryCount);
    const bool ok = w.Commit();
    if (!ok && error)
        *error = w.ErrorString();
    return ok;
}

bool WriteTable(const QString& path, const QString& tag, const QString& baseName, qint64 entryCount,
                const std::vector<TableRecord>& records, bool enabled, QString* error)
{
    // Same sequence as WriteFile, with fixed-size records that carry no name.
    Writer w;
    if (!w.Open(path)) {
        if (error)
            *error = w.ErrorString();
        return false;
    }
    w.WriteHeader(tag, baseName, enabled);
    for (const TableRecord& r : records)
        w.WriteTableRecord(r[0], r[1], r[2]);
    w.SetEntryCount(entryCount);
    const bool ok = w.Commit();
    if (!ok && error)
        *error = w.ErrorString();
    return ok;
}

}
