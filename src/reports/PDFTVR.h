#pragma once
#include "platform/pdf/PDFDocument.h"
#include "reports/HarmonyReportData.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The report module: every tool's PDF report is laid out here on A4 pages inside a
// common frame (title line, logo, footer, two rules), saved where the user chooses
// (starting at the Desktop) and opened with the system's viewer.
//
// Coordinates are points on a 595 x 842 page, origin top left, y down. A text's first
// baseline lies at its y plus its size. Fields of report lines count from 1; a field a
// line lacks reads as an empty text.
namespace PDFTVR {

enum class ReportOutcome {
    Cancelled,   // the save dialog was cancelled: nothing written, nothing shown
    Saved,       // written and handed to the viewer
    Failed,      // not written; the user was told
};

// ---- Services the reports ask of the program; the user interface installs the
// ---- dialogs, tests install their own.

// The save dialog: (initial folder, suggested file name, filter ".pdf") gives the chosen
// path, or an empty text when the user cancels. Unset: every report counts as cancelled.
using SaveDestinationProvider = std::function<QString(const QString&, const QString&, const QString&)>;
void SetSaveDestinationProvider(SaveDestinationProvider provider);

// Opens a written report with the system's viewer. Unset: the system's default
// application for the file, through QDesktopServices.
using Viewer = std::function<void(const QString& path)>;
void SetViewer(Viewer viewer);

// Tells the user something ("Die Datei kann nicht gespeichert werden."). Unset: the
// message goes to the log only.
using MessageSink = std::function<void(const QString& message)>;
void SetMessageSink(MessageSink sink);

// Sees every finished document right before it is saved (tests and previews).
using DocumentObserver = std::function<void(const PDFDocument& document)>;
void SetDocumentObserver(DocumentObserver observer);

// The RGB working-space string whose field 1 the footer names. Unset: the colour
// engine's current working space when it is linked, else the built-in default.
void SetWorkingSpaceProvider(std::function<QString()> provider);

// The program folder below which the compare-all lists are saved and the PDF test
// charts lie. Unset: the colour engine's program folder when it is linked, else the
// folder of the executable.
void SetProgramFolder(const QString& folder);
QString ProgramFolder();

// The user's Desktop folder, where the save dialog starts.
QString DesktopFolder();

// ---- Frame and drawing primitives (the frame uses the group forms, reports the page forms).

void drawString(PDFGroup& target, const QString& text, double x, double y, double size, const QColor& colour,
                bool bold, bool italic, int alignment);
void drawString(PDFPage& target, const QString& text, double x, double y, double size, const QColor& colour,
                bool bold, bool italic, int alignment);
void drawPicture(PDFGroup& target, const QImage& picture, double x, double y, double width, double height);
void drawPicture(PDFPage& target, const QImage& picture, double x, double y, double width, double height);
void drawLine(PDFGroup& target, double x1, double y1, double x2, double y2, double width, const QColor& colour);
void drawLine(PDFPage& target, double x1, double y1, double x2, double y2, double width, const QColor& colour);
void fillRect(PDFPage& page, double x, double y, double width, double height, const QColor& colour);
void fillRoundRect(PDFPage& page, double x, double y, double width, double height, double cornerWidth,
                   double cornerHeight, const QColor& colour);
void fillOval(PDFPage& page, double x, double y, double width, double height, const QColor& colour);

// The page frame as one group: title line, logo, footer text and the two rules.
void WriteHeadersAndFooters(PDFPage& page, const QString& title);
// The four-line footer with the working space's name in its parentheses.
QString Footer();
// The 141 x 141 picture the frame shows as its logo.
QImage LogoSquare();

// ---- The report procedure.

// A new A4 page, 595 x 842 points, margins 0.
PDFPagePtr NewPage();
// "TAVORIN" or "TVR", with " 5.0" when versioned.
QString ApplicationName(bool shortForm, bool withVersion);
// The Author string of every report.
QString Author();
// Sets Author, Title, Subject, CreatorApp and ProducerApp.
void SetInfo(PDFDocument& document, const QString& title, const QString& subject);
// A name made safe as a file name (FileNames::Safe): "/", "\", ":" and control characters
// become "_", leading dots go, and "." or ".." never result.
QString goodFilename(const QString& name);
// Hands the finished document to the observer, if any.
void DocumentFinished(const PDFDocument& document);
// Asks for the file (Desktop, suggested name, ".pdf"), then saves and opens it.
ReportOutcome SaveWithDialog(const PDFDocument& document, const QString& suggestedName);
// Writes the document to the file and opens it. A file that cannot be written, or a
// write that fails, is told to the user and nothing is opened. An empty path does nothing.
ReportOutcome SaveAsPDFandLaunch(const QString& file, const PDFDocument& document);
// Shows a message through the message sink (and the log).
void TellUser(const QString& message);
// Lets the event loop run between rows of long reports (user-interface thread only).
void YieldToEventLoop();

// ---- The reports. Each builds its pages, asks for the file, saves and opens it.

// 13 fields joined by "|": L*, a*, b*, R, G, B, C, M, Y, K, H, L, C; a 782 x 538 snapshot.
ReportOutcome ToPDF_ColourVariation(const QString& values, const QImage& picture);

// 25 report lines (0 input system, 1 input colour, 2 compared system, 3..23 three
// matches of seven lines, last "1"/"0" for the bar width) and the 450 x 900 picture.
ReportOutcome ToPDF_NextColors(const QStringList& lines, const QImage& picture);

// 8 report lines (system, colour, L*a*b*, HLC, RGB, three CMYK texts) and 4 swatch
// colours (screen, coated, uncoated, newsprint).
ReportOutcome ToPDF_ColourValues(const QStringList& lines, const QVector<QColor>& colours);

// harmonyType 0..3 (complementary, lightness, saturation, development); columnKind 0
// ideal, 1 real, 2 ideal with CMYK of paperGrade 0..3. The colours come from `series`;
// CMYK columns fill the CMYK slots of its colours through `cmyk`.
ReportOutcome ToPDF_HarmoniesHLCG(int harmonyType, const QImage& harmonyPicture, int columnKind,
                                  const QString& nameSuffix, const QString& startName,
                                  const QString& developmentName, int paperGrade, const QString& systemName,
                                  ColourHarmonyArrays& series, const HarmonyCMYK& cmyk = {});

// The rows of the harmony report on `pages` (the first is the report page; further
// pages are appended when the series does not fit). Returns the number of rows drawn.
int ToPDF_HarmoniesWriteData(QList<PDFPagePtr>& pages, QVector<HarmonyColour>& colours, const QString& startName,
                             bool cmykColumns, int paperGrade, bool realColumns, const HarmonyCMYK& cmyk = {});

// Ranges "lo..hi"; lines "H L C:R G B:name", one per colour.
ReportOutcome ToPDF_ColourRange(const QString& systemName, const QString& hueRange, const QString& lightnessRange,
                                const QString& chromaRange, const QStringList& lines,
                                const QVector<QColor>& colours);

// Lines: set, combination, view, then "label|r.g.b" per colour, ended by a line end;
// the picture is the 543 x 543 mood drawing.
ReportOutcome ToPDF_ColourMood(const QString& data, const QImage& picture);

// 0 mode ("CMYK", "RGB", other), 1 file name, 2 heading, 3 column heads, rows from 4;
// fields joined by the character with code 5. Saved without asking under
// ProgramFolder()/"System Compares"; safe to call from a worker thread.
ReportOutcome ToPDF_ALLCompares(const QStringList& lines);
// Where ToPDF_ALLCompares saves these lines.
QString AllComparesPath(const QStringList& lines);

// 7 report lines (system 1, colour 1, system 2, colour 2, values 1, values 2,
// differences) and 4 colours (screen 1, screen 2, CMYK 1, CMYK 2).
ReportOutcome ToPDF_ColourDifference(const QStringList& lines, const QVector<QColor>& colours);

// 4 head lines, then one "|"-joined row of seven fields per colour; colours: the source
// colour, then one per row.
ReportOutcome ToPDF_DINColors(const QStringList& lines, const QVector<QColor>& colours);

}
