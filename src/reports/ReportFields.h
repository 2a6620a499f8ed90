#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <QColor>

// Reading report data: fields and lines count from 1 where the reports say so, and
// anything a text or array lacks reads as empty (or black for colours).
namespace ReportFields {

// Field n (from 1) of text split at sep; empty when missing.
inline QString Field(const QString& text, const QString& sep, int n)
{
    const QStringList parts = text.split(sep);
    return (n >= 1 && n <= parts.size()) ? parts.at(n - 1) : QString();
}

// Element i (from 0) of an array; empty when missing.
inline QString At(const QStringList& lines, int i)
{
    return (i >= 0 && i < lines.size()) ? lines.at(i) : QString();
}

inline QColor ColourAt(const QVector<QColor>& colours, int i)
{
    return (i >= 0 && i < colours.size()) ? colours.at(i) : QColor(0, 0, 0);
}

}
