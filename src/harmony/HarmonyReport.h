#pragma once
#include "reports/HarmonyReportData.h"
#include "reports/PDFTVR.h"

#include <QImage>
#include <QString>

class ColourHarmonies;

// The hand-over of the engine's series to the harmony report.
namespace HarmonyReport {

// The eight series as the report reads them (display RGB computed; CMYK slots as known).
ColourHarmonyArrays Arrays(ColourHarmonies& harmonies);
// The colour engine's CMYK services for the report's CMYK columns.
HarmonyCMYK CMYKServices();

// Column kind: 1 real colours shown (display 4); otherwise 2 when the type's ideal display
// is CMYK (3), else 0.
int ColumnKind(int activeDisplay, int idealDisplayOfType);

// Lays out the report of the type (0..3) of `harmonies` and hands it to the save dialog. A
// type outside 0..3 does nothing and answers Cancelled.
PDFTVR::ReportOutcome Export(ColourHarmonies& harmonies, int type, const QImage& flower, int columnKind, const QString& subtitle,
                             const QString& startDescription, const QString& endDescription, int paperGrade,
                             const QString& systemName);

}
