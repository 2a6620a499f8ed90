/*
 * Holds the report module's shared services, the page frame and the save procedure that every PDF
 * report goes through. The callbacks installed by the setters live in one mutex-guarded static;
 * each is copied out under the lock by Read and called only after the lock is released. A report
 * lays out its pages with the draw and fill primitives and adds the frame with
 * WriteHeadersAndFooters: title, logo, footer naming the working space, and two rules.
 * SaveWithDialog then shows the document to the observer and asks for a path. SaveAsPDFandLaunch
 * checks that the path can be written, writes the file and opens it.
 */
#include "reports/PDFTVR.h"
#include "platform/pdf/StandardFontMetrics.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/SafeFileName.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "colour/CSFilesTables.h"
#include "colour/RGBSpaceConstants.h"

Q_LOGGING_CATEGORY(lcReports, "tavorin.reports")

namespace PDFTVR {

namespace {
// Every installed callback and the program folder, behind one mutex that the setters and Read each
// take for a single copy or assignment.
struct Services {
    QMutex mutex;
    SaveDestinationProvider saveDestination;
    Viewer viewer;
    MessageSink message;
    DocumentObserver observer;
    std::function<QString()> workingSpace;
    QString programFolder;
};

// A function-local static, so it is built on first use and initialised only once, even when a
// worker thread asks first.
Services& services()
{
    static Services s;
    return s;
}

// Returns a copy of the member made under the lock. A caller invokes its copy after the lock is
// gone, so a callback that installs another service does not wait on the mutex it would otherwise
// still hold.
template <typename T> T Read(T Services::*member)
{
    QMutexLocker lock(&services().mutex);
    return services().*member;
}

const QColor kTitleGrey(85, 90, 85);
const QColor kFrameBlue(96, 106, 125);

// Only the text before the first "|", the name, reaches the footer.
const QString kDefaultWorkingSpace =
    QStringLiteral("<Simple sRGB>|-1|0.3127|0.329|0.64000|0.33000|0.30000|0.60000|0.15000|0.06000");

}

// Logs every message; a sink, when one is set, is called after the log entry.
void TellUser(const QString& message)
{
    MessageSink sink = Read(&Services::message);
    qCWarning(lcReports).noquote() << message;
    if (sink)
        sink(message);
}

namespace {

// The program's own mark, used when the picture registry has no logo to give. Drawn
// without text, so it needs no fonts (the compare-all list is built off the GUI thread).
QImage FallbackLogo()
{
    // Six 60-degree sectors, the first starting at twelve o'clock. With a start of 90 - i*60 and a
    // sweep of -60, i = 0 covers 90 down to 30 degrees, going clockwise. A white disc of radius 38
    // and a grey dot of radius 12 then cover the centre (70.5, 70.5).
    QImage img(141, 141, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring[6] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00), QColor(0xFD, 0xD8, 0x35),
                            QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5), QColor(0x8E, 0x24, 0xAA)};
    const QRectF box(8, 8, 125, 125);
    for (int i = 0; i < 6; ++i) {
        QPainterPath path;
        path.moveTo(box.center());
        path.arcTo(box, 90 - i * 60, -60);
        path.closeSubpath();
        p.fillPath(path, ring[i]);
    }
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(box.center(), 38, 38);
    p.setBrush(kTitleGrey);
    p.drawEllipse(box.center(), 12, 12);
    return img;
}
}

// Each setter replaces its service under the lock; an empty function unsets it.
void SetSaveDestinationProvider(SaveDestinationProvider provider)
{
    QMutexLocker lock(&services().mutex);
    services().saveDestination = std::move(provider);
}

void SetViewer(Viewer viewer)
{
    QMutexLocker lock(&services().mutex);
    services().viewer = std::move(viewer);
}

void SetMessageSink(MessageSink sink)
{
    QMutexLocker lock(&services().mutex);
    services().message = std::move(sink);
}

void SetDocumentObserver(DocumentObserver observer)
{
    QMutexLocker lock(&services().mutex);
    services().observer = std::move(observer);
}

void SetWorkingSpaceProvider(std::function<QString()> provider)
{
    QMutexLocker lock(&services().mutex);
    services().workingSpace = std::move(provider);
}

void SetProgramFolder(const QString& folder)
{
    QMutexLocker lock(&services().mutex);
    services().programFolder = folder;
}

// Tries the installed folder, then CSFiles::xparent, then the executable's folder. The last step
// needs a QCoreApplication, so without one the result can be empty.
QString ProgramFolder()
{
    QString folder = Read(&Services::programFolder);
    if (folder.isEmpty())
        folder = CSFiles::xparent;
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    return folder;
}

QString DesktopFolder()
{
    // Falls back to the home folder when the platform reports no writable Desktop.
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QDir::homePath() : desktop;
}

// ---- primitives

namespace {
PDFText MakeText(const QString& text, double x, double y, double size, const QColor& colour, bool bold, bool italic,
                 int alignment)
{
    PDFText t;
    t.Text = text;
    t.Top = y + size;
    t.Font = QStringLiteral("Helvetica");
    t.Size = size;
    t.Left = x;
    t.FillColor = colour;
    t.Bold = bold;
    t.Italic = italic;
    // Any alignment other than 1 or 2 becomes 0.
    t.Alignment = (alignment == 1 || alignment == 2) ? alignment : 0;
    return t;
}

PDFPictureImage MakePicture(const QImage& picture, double x, double y, double width, double height)
{
    PDFPictureImage p;
    p.Image = picture;
    p.Left = x;
    p.Top = y;
    p.DisplayWidth = width;
    p.DisplayHeight = height;
    p.ImageFormat = 1;
    return p;
}

PDFLine MakeLine(double x1, double y1, double x2, double y2, double width, const QColor& colour)
{
    PDFLine l;
    l.PointA = QPointF(x1, y1);
    l.PointB = QPointF(x2, y2);
    l.StrokeColor = colour;
    l.LineCapStyle = 0;
    l.StrokeWidth = width;
    return l;
}

// Shared by rectangles, rounded rectangles and ovals: a zero-width stroke in the fill colour, with
// both fill and stroke on.
template <typename Shape> Shape MakeFilled(double x, double y, double width, double height, const QColor& colour)
{
    Shape s;
    s.Left = x;
    s.Top = y;
    s.Width = width;
    s.Height = height;
    s.FillColor = colour;
    s.StrokeWidth = 0;
    s.StrokeColor = colour;
    s.Fill = true;
    s.Stroke = true;
    return s;
}
}

void drawString(PDFGroup& target, const QString& text, double x, double y, double size, const QColor& colour,
                bool bold, bool italic, int alignment)
{
    PDFText t = MakeText(text, x, y, size, colour, bold, italic, alignment);
    // Lines of a group text sit size + 2 points apart: at size 15 the spacing is 17/15, about
    // 1.13. The page form keeps the text's default spacing.
    t.LineSpacing = (size + 2) / size;
    target.Append(t);
}

void drawString(PDFPage& target, const QString& text, double x, double y, double size, const QColor& colour,
                bool bold, bool italic, int alignment)
{
    target.Append(MakeText(text, x, y, size, colour, bold, italic, alignment));
}

void drawPicture(PDFGroup& target, const QImage& picture, double x, double y, double width, double height)
{
    target.Append(MakePicture(picture, x, y, width, height));
}

void drawPicture(PDFPage& target, const QImage& picture, double x, double y, double width, double height)
{
    target.Append(MakePicture(picture, x, y, width, height));
}

void drawLine(PDFGroup& target, double x1, double y1, double x2, double y2, double width, const QColor& colour)
{
    target.Append(MakeLine(x1, y1, x2, y2, width, colour));
}

void drawLine(PDFPage& target, double x1, double y1, double x2, double y2, double width, const QColor& colour)
{
    target.Append(MakeLine(x1, y1, x2, y2, width, colour));
}

void fillRect(PDFPage& page, double x, double y, double width, double height, const QColor& colour)
{
    page.Append(MakeFilled<PDFRectangle>(x, y, width, height, colour));
}

void fillRoundRect(PDFPage& page, double x, double y, double width, double height, double cornerWidth,
                   double cornerHeight, const QColor& colour)
{
    PDFRoundRectangle r = MakeFilled<PDFRoundRectangle>(x, y, width, height, colour);
    // The corner sizes are truncated, so 4.7 becomes 4.
    r.CornerWidth = static_cast<int>(cornerWidth);
    r.CornerHeight = static_cast<int>(cornerHeight);
    page.Append(r);
}

void fillOval(PDFPage& page, double x, double y, double width, double height, const QColor& colour)
{
    page.Append(MakeFilled<PDFOval>(x, y, width, height, colour));
}

// ---- frame

QImage LogoSquare()
{
    // Draws the registry logo, or the fallback, at the top left of a transparent 141 x 141 canvas.
    // The result is therefore always 141 x 141: a larger logo is cropped, and a smaller one leaves
    // its right and bottom edges transparent.
    QImage logo = Pictures::Get(QStringLiteral("tvr5_logo"));
    if (logo.isNull())
        logo = FallbackLogo();
    QImage square(141, 141, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter p(&square);
    p.drawImage(0, 0, logo);
    return square;
}

namespace {
// With these values the room for the footer's first line is 491 - 6 - 71 = 414 points.
constexpr double kLogoLeft = 491;
constexpr double kFooterLeft = 71;
constexpr double kFooterSize = 7.5;
// Free space kept between the footer's longest line and the logo.
constexpr double kFooterGap = 6;
}

QString Footer()
{
    QString profile;
    // The installed provider wins. Without one, the engine's crtProfile is used, and the built-in
    // default when that is empty.
    std::function<QString()> provider = Read(&Services::workingSpace);
    if (provider)
        profile = provider();
    else
        profile = RGBSpaceConstants::crtProfile().isEmpty() ? kDefaultWorkingSpace : RGBSpaceConstants::crtProfile();
    QString name = profile.section(QLatin1Char('|'), 0, 0);
    // One line per footer line: a line break in the name would push the footer off its four.
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    const QString first = QStringLiteral(
        "Für die Darstellung der Farbfelder werden die im Programm gewählten RGB-Einstellungen (*) verwendet.");
    // The footer stops short of the logo: a name too long for the room keeps its beginning
    // and ends with an ellipsis.
    const double room = kLogoLeft - kFooterGap - kFooterLeft;
    auto width = [&](const QString& n) {
        // Measures the whole first line with the name put in place of "*", because that line is
        // what must fit in the room.
        return StandardFontMetrics::TextWidth(QString(first).replace(u'*', n), PDFCanvas::FontStyle::Plain, kFooterSize);
    };
    if (width(name) > room) {
        QString cut = name;
        // Drops one character at a time until the cut name plus the ellipsis fits. If nothing
        // fits, the name becomes "…" alone. trimmed() keeps a space from standing before the
        // ellipsis.
        while (!cut.isEmpty() && width(cut + u'…') > room)
            cut.chop(1);
        name = cut.trimmed() + u'…';
    }
    // Four lines joined by CRLF: the working-space line, two notes, and the program name with its
    // version.
    QString text = QString(first).replace(u'*', name) + QStringLiteral(
        "\r\n"
        "Bitte überprüfen Sie die Ergebnisse anhand der Original-Farbvorlage.\r\n"
        "Alle Angaben sind unverbindlich und ohne Gewähr für Richtigkeit.\r\n");
    text += ApplicationName(false, true) + QStringLiteral(" • Farbreferenz für Gestaltung und Druck");
    return text;
}

void WriteHeadersAndFooters(PDFPage& page, const QString& title)
{
    // Everything goes into one group that is appended to the page last. The title is drawn at y
    // 28, and the 44-point logo and the footer both at y 782.
    auto group = std::make_shared<PDFGroup>();
    drawString(*group, title, 71, 28, 15, kTitleGrey, true, false, 0);
    drawPicture(*group, LogoSquare(), kLogoLeft, 782, 44, 44);
    drawString(*group, Footer(), kFooterLeft, 782, kFooterSize, kFrameBlue, false, false, 0);
    // The footer's lines follow at 9.5 points per 7.5 point line.
    std::get<PDFText>(group->Objects.back()).LineSpacing = 9.5 / 7.5;
    // The two rules, 2 points wide, run from x 57 to 538 at y 57 and y 768.
    drawLine(*group, 57, 57, 538, 57, 2, kFrameBlue);
    drawLine(*group, 57, 768, 538, 768, 2, kFrameBlue);
    page.Append(group);
}

// ---- procedure

PDFPagePtr NewPage()
{
    // A4 in points.
    auto page = std::make_shared<PDFPage>(595, 842);
    page->MarginLeft = page->MarginRight = page->MarginTop = page->MarginBottom = 0;
    return page;
}

QString ApplicationName(bool shortForm, bool withVersion)
{
    QString name = shortForm ? QStringLiteral("TVR") : QStringLiteral("TAVORIN");
    if (withVersion)
        name += QStringLiteral(" 5.0");
    return name;
}

QString Author() { return QStringLiteral("TAVORIN Farbreferenz"); }

void SetInfo(PDFDocument& document, const QString& title, const QString& subject)
{
    document.Author = Author();
    document.Title = title;
    document.Subject = subject;
    document.CreatorApp = ApplicationName(false, false);
    document.ProducerApp = ApplicationName(false, false);
}

QString goodFilename(const QString& name) { return FileNames::Safe(name); }

void DocumentFinished(const PDFDocument& document)
{
    // Copies the observer under the lock and calls it without the lock; an unset observer does
    // nothing.
    if (DocumentObserver observer = Read(&Services::observer))
        observer(document);
}

ReportOutcome SaveWithDialog(const PDFDocument& document, const QString& suggestedName)
{
    // The observer sees the document before anything is asked, so it runs even when the save is
    // then cancelled or no dialog is installed.
    DocumentFinished(document);
    SaveDestinationProvider ask = Read(&Services::saveDestination);
    if (!ask)
        return ReportOutcome::Cancelled;
    // The dialog starts on the Desktop with the suggested name made safe first.
    const QString file = ask(DesktopFolder(), goodFilename(suggestedName), QStringLiteral(".pdf"));
    if (file.isEmpty())
        return ReportOutcome::Cancelled;
    return SaveAsPDFandLaunch(file, document);
}

ReportOutcome SaveAsPDFandLaunch(const QString& file, const PDFDocument& document)
{
    if (file.isEmpty())
        return ReportOutcome::Cancelled;
    static const QString cannotSave = QStringLiteral("Die Datei kann nicht gespeichert werden.");
    // A file that does not exist yet is writeable when its folder is.
    const QFileInfo info(file);
    // An existing path must be a regular file that can be written. A new path needs an existing
    // folder that can be written.
    const bool writeable = info.exists() ? (info.isFile() && info.isWritable())
                                         : (info.dir().exists() && QFileInfo(info.absolutePath()).isWritable());
    if (!writeable) {
        TellUser(cannotSave);
        return ReportOutcome::Failed;
    }
    QString error;
    if (!document.SavePDF(file, &error)) {
        qCWarning(lcReports).noquote() << file << error;
        // When SavePDF gives an error text, it is added on a second line under the fixed message.
        TellUser(error.isEmpty() ? cannotSave : cannotSave + u'\n' + error);
        return ReportOutcome::Failed;
    }
    // Prefers the installed viewer; otherwise opens the absolute path with the system's default
    // application.
    if (Viewer viewer = Read(&Services::viewer))
        viewer(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    return ReportOutcome::Saved;
}

void YieldToEventLoop()
{
    // A per-thread guard against re-entry: an event handled here that calls this function again
    // returns at once instead of nesting processEvents.
    static thread_local bool busy = false;
    QCoreApplication* app = QCoreApplication::instance();
    // Does nothing without an application object or off the application's thread, so worker-thread
    // reports skip it.
    if (!app || busy || QThread::currentThread() != app->thread())
        return;
    busy = true;
    // User input stays queued, so clicks and keys cannot act while a report is being built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    busy = false;
}

}
