#pragma once
#include <QMainWindow>

// The browser of the PDF test charts in the program's "pdf" folder (tool 11).
class wndPDFTestfiles : public QMainWindow {
    Q_OBJECT
public:
    // The one instance: Get() creates and opens it on first use, Existing() never creates.
    static wndPDFTestfiles* Get();
    static wndPDFTestfiles* Existing();

    ~wndPDFTestfiles() override;

private:
    wndPDFTestfiles();
    static wndPDFTestfiles* instance;
};
