#pragma once

class QDialog;

// A modal dialog that the program opens while some window is active belongs to no window: a
// window may go while the dialog is open (the loader window at the end of its countdown), and
// would take a dialog it owned with it, also one that lives on its caller's stack. The dialog
// only stands over the active window: above it, centred on it, and modal for the whole program.
void StandOverActiveWindow(QDialog& dialog);
