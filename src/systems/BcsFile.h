#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
namespace AtomicSave {
class File;
}
class QIODevice;
class BinaryWriter;

// The binary colour-system file (.bcs), little-endian throughout:
//   type field   short text: tag, character 5, "English_Colour system:German_Farbsystem:"
//   entry count  Int16: lines read from the source; counts above 65535 stored as 65535 - n
//   name field   short text: "English_" + base + ":German_" + base + ":"
//   flag         Boolean: enabled
//   records      to the end of the file: short text name (UTF-8), then L*, a*, b* as Singles
// The conversion-table variant has the same header and records of three Singles without a name.
// Readers stop at the end of the file, never at the entry count, and drop an incomplete last record.
namespace BcsFile {

inline constexpr char16_t TagSeparator = u'\x05';
inline const QString KindLabel = QStringLiteral("English_Colour system:German_Farbsystem:");

// Longest base name whose name field still fits a short text (17 + 2 * 119 = 255 bytes).
inline constexpr int MaxBaseNameBytes = 119;
inline constexpr int MaxShortTextBytes = 255;

struct Header {
    QString typeField;
    QString tag;          // text before the first character 5 (the whole field when there is none)
    int16_t storedCount = 0;
    QString nameField;
    QString displayName;  // German entry of the name field
    bool enabled = false;
    qint64 recordsStart = 0;
};

struct Record {
    QString name;
    float L = 0, a = 0, b = 0;
};

using TableRecord = std::array<float, 3>;

// Beyond this no L*, a* or b* of a colour lies: such a number is damage, not a colour.
inline constexpr double LargestLabValue = 1000.0;
// True for a number an L*, a* or b* of a record can be (finite and within LargestLabValue).
inline bool IsLabValue(float v)
{
    return std::isfinite(v) && std::fabs(static_cast<double>(v)) <= LargestLabValue;
}

// The position of the first record with an L*, a* or b* that is no IsLabValue, or -1.
qint64 FirstImpossibleRecord(const std::vector<Record>& records);
qint64 FirstImpossibleRecord(const std::vector<TableRecord>& records);

// n from 0 to 65535 is stored as its low 16 bits, a larger n as 65535 - n kept to 16 bits.
int16_t EncodeEntryCount(qint64 n);
// A negative stored value v stands for 65535 - v; 0..32767 is the count itself.
qint64 DecodeEntryCount(int16_t v);

QString TypeField(const QString& tag);
QString NameField(const QString& baseName);

// Text after the first "German_" up to the next ":" (or a second "German_", or the end);
// empty when there is no "German_".
QString GermanEntry(const QString& field);
QString TagOf(const QString& typeField);

// Base name cut to fit the name field, at a character boundary.
QString FitBaseName(const QString& baseName, bool* wasCut = nullptr);

// Reads the four header fields. False when the data ends inside the header.
bool ReadHeader(BinaryReader& reader, Header& header);
bool ReadHeader(const QString& path, Header& header);

// Reads one named record; false (and nothing taken) when the data ends inside it.
bool ReadRecord(BinaryReader& reader, Record& record);

enum class ReadStatus { Ok, CannotOpen, TruncatedHeader };

// Reads every whole record. A record cut short by the end of the file is dropped and
// counted in *droppedBytes (bytes after the last whole record).
ReadStatus ReadFile(const QString& path, std::vector<Record>& records, Header* header = nullptr,
                    qint64* droppedBytes = nullptr);
// The number of whole named records the file holds (what the library shows; the 16-bit count
// field cannot hold more than 65,535); -1 when the file cannot be read.
qint64 CountRecords(const QString& path);
ReadStatus ReadTable(const QString& path, std::vector<TableRecord>& records, Header* header = nullptr,
                     qint64* droppedBytes = nullptr);

// The same over bytes in memory.
ReadStatus ReadData(const QByteArray& data, std::vector<Record>& records, Header* header = nullptr,
                    qint64* droppedBytes = nullptr);
ReadStatus ReadTableData(const QByteArray& data, std::vector<TableRecord>& records, Header* header = nullptr,
                         qint64* droppedBytes = nullptr);

// Streams a .bcs file into a temporary file beside the target; Commit() renames it over the
// target, so a failed write never leaves a half-written file in place of a good one.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Open(const QString& path);
    // Writes the header with the entry count 0; the count is patched in by SetEntryCount.
    void WriteHeader(const QString& tag, const QString& baseName, bool enabled = true);
    void WriteRecord(const QString& name, float L, float a, float b);
    void WriteTableRecord(float L, float a, float b);
    void SetEntryCount(qint64 n);
    bool Commit();
    void Cancel();

    QString ErrorString() const { return error; }
    // Names that had to be cut to 255 bytes (and the base name, when it was cut).
    int CutNames() const { return cutNames; }
    bool BaseNameCut() const { return baseCut; }
    qint64 RecordsWritten() const { return records; }

private:
    std::unique_ptr<AtomicSave::File> file;
    std::unique_ptr<BinaryWriter> out;
    qint64 countPos = 0;
    qint64 records = 0;
    int cutNames = 0;
    bool baseCut = false;
    QString error;
};

// Writes a whole named file at once (tests, exports, generators).
bool WriteFile(const QString& path, const QString& tag, const QString& baseName, qint64 entryCount,
               const std::vector<Record>& records, bool enabled = true, QString* error = nullptr);
// Writes the conversion-table variant.
bool WriteTable(const QString& path, const QString& tag, const QString& baseName, qint64 entryCount,
                const std::vector<TableRecord>& records, bool enabled = true, QString* error = nullptr);

}
