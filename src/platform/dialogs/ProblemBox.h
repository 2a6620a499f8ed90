#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The message for damaged data: a German sentence that names the file, and below it the
// details (the damaged lines, the decoder's reason) in a read-only area that scrolls when the
// list is long. The box never grows taller or wider than the screen's free area, and shows
// printable text only: a junk file's bytes never reach the screen as they are.
namespace ProblemBox {

// The text with every control or unassigned character shown as "?" and each line cut to
// maxLine characters (with "…").
QString Printable(const QString& text, int maxLine = 200);

// Builds the box (not shown); its detail area is named "details".
QDialog* Build(QWidget* parent, const QString& title, const QString& message, const QStringList& details);
// Shows it modally over the active window (or hands it to Shown, when set); parent only
// chooses the screen whose free area the box fits.
void Show(QWidget* parent, const QString& title, const QString& message, const QStringList& details = {});

// Tests see each box here instead of a modal dialog: title, message and details as shown.
extern std::function<void(const QString& title, const QString& message, const QStringList& details)> Shown;

}
