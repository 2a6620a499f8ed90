#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// A CGATS.17 text file (Argyll .ti3 and .cie measurement files) as a table of text fields.
struct CgatsTable {
    QString path;
    QHash<QString, QString> keywords; // header lines ("DESCRIPTOR" -> its text), quotes removed
    QStringList fields;               // names of BEGIN_DATA_FORMAT, in order
    std::vector<QStringList> rows;    // one per data line, quotes removed
    QString error;                    // empty when the file was read

    bool ok() const { return error.isEmpty(); }
    int column(const QString& field) const { return fields.indexOf(field); }
    // Field of a row as a number; 0 when the column is missing.
    double number(const QStringList& row, int col) const;
};

CgatsTable ReadCgats(const QString& path);
