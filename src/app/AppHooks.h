#pragma once
#include <QString>
#include <functional>

// What start-up asks of the platform, replaceable so that tests can run the start-up on a
// folder of their own and see its messages and the end of the program.
namespace AppHooks {
// The folder that holds the program: the data root. Empty when it cannot be had.
extern std::function<QString()> ApplicationFolder;
// A plain modal alert with one OK button.
extern std::function<void(const QString& text)> Alert;
// Ends the program because it cannot start (a failure status).
extern std::function<void()> Quit;
// Ends the program normally (the Quit item, closing the palette). Nothing is saved.
extern std::function<void()> End;
// Resets the hooks to the platform's own.
void ResetToPlatform();
}
