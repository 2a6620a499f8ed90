#pragma once
#include <QString>

// The user-interface side of every report the tools write: the save dialog that starts at the
// Desktop, the program's message box and the system's PDF viewer. The shell installs them once
// at start-up; until then a report ends as if its save dialog had been cancelled.
namespace ReportHooks {

void InstallDefaultHooks();

// The save dialog the reports use: a path ending in ".pdf" (the dialog gives a typed name the
// ending before it asks about replacing a file), or "" when cancelled.
QString AskForPDFFile(const QString& initialFolder, const QString& suggestedName);

}
