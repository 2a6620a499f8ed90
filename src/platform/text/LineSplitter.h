#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Every reader of text files splits lines here: CR, LF and CRLF all end a line.
namespace LineSplitter {

// Splits text into lines. A final line end does not produce an empty last line;
// blank lines in between are kept as empty strings.
QStringList Split(QStringView text);

// Decodes outside text: UTF-8, falling back to Latin-1 when the bytes are not valid UTF-8.
// A UTF-8 byte-order mark is dropped.
QString DecodeText(const QByteArray& bytes);

}
