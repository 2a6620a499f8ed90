#pragma once
// Runs the command-line PDF checkers (qpdf, pdffonts, pdftotext, pdftoppm) on files the
// tests wrote. Each returns an empty result when the tool is missing; tests skip then.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace PdfTools {

inline bool Have(const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

inline bool HaveAll() { return Have("qpdf") && Have("pdffonts") && Have("pdftotext") && Have("pdftoppm"); }

inline QString Run(const QString& tool, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

inline QByteArray Header(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(8);
}

// qpdf --check: exit code 0 means no errors and no warnings.
inline bool QpdfCheck(const QString& path, QString* output = nullptr)
{
    int code = -1;
    QString out = Run("qpdf", {"--check", path}, &code);
    if (output)
        *output = out;
    return code == 0;
}

// Text of the whole file (or of one page, from 1), as UTF-8.
inline QString Text(const QString& path, int page = 0)
{
    QStringList args{"-enc", "UTF-8"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Font {
    QString name;
    QString type;
    bool embedded = false;
};

inline QList<Font> Fonts(const QString& path)
{
    QList<Font> fonts;
    const QStringList lines = Run("pdffonts", {path}).split('\n');
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList cols = lines.at(i).simplified().split(' ');
        if (cols.size() < 5)
            continue;
        Font f;
        f.name = cols.at(0);
        f.type = cols.at(1);
        // columns from the right: object ID (2), uni, sub, emb
        f.embedded = cols.size() >= 6 && cols.at(cols.size() - 5) == "yes";
        fonts.append(f);
    }
    return fonts;
}

// The first font of the file that is embedded or not one of the standard fonts the reports
// use (Helvetica family, Symbol); empty when every font is one of them.
inline QString NonStandardFont(const QString& path)
{
    for (const Font& f : Fonts(path))
        if (f.embedded || !(f.name.startsWith(QLatin1String("Helvetica")) || f.name == QLatin1String("Symbol")))
            return f.name;
    return {};
}

inline int PageCount(const QString& path)
{
    const QStringList lines = Run("pdfinfo", {path}).split('\n');
    for (const QString& l : lines)
        if (l.startsWith("Pages:"))
            return l.mid(6).trimmed().toInt();
    return -1;
}

inline QString Info(const QString& path, const QString& key)
{
    QProcess p;
    p.start("pdfinfo", {"-enc", "UTF-8", path});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (const QString& l : lines)
        if (l.startsWith(key + ":"))
            return l.mid(key.size() + 1).trimmed();
    return {};
}

// One page (from 1) rendered at the given resolution; null when the tool is missing.
inline QImage Render(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    Run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                     "-singlefile", path, prefix});
    return QImage(prefix + ".png");
}

// Pixel at a point position (origin top left) of a page rendered at dpi.
inline QColor PixelAt(const QImage& image, double xPt, double yPt, int dpi)
{
    const int x = int(xPt * dpi / 72.0);
    const int y = int(yPt * dpi / 72.0);
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return {};
    return image.pixelColor(x, y);
}

}
