#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

// Turns UTF-8 text into runs the standard fonts can show. Helvetica is used with
// WinAnsiEncoding (code page 1252), which holds the German letters, "•", "—" and the
// typographic quotes. The increment sign "∆" and the Greek capital delta, which that
// encoding lacks, are drawn with the Symbol font's Delta; any other character outside
// the encoding becomes "?".
namespace PDFTextEncoding {

struct Run {
    bool Symbol = false;   // true: bytes are in the Symbol font's own encoding
    QByteArray Bytes;
};

QVector<Run> Runs(const QString& text);

// The byte of c in code page 1252, or 0 when it has none.
unsigned char WinAnsiByte(char32_t c);

// Text for the document information dictionary, in PDFDocEncoding.
QByteArray PDFDocBytes(const QString& text);

}
