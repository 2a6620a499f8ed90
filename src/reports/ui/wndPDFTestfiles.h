#pragma once
#include "platform/shell/ToolWindow.h"
#include "controls/iButton.h"

#include <QImage>
#include <QStringList>

class InfoCanvas;
class QTableWidget;
class mnuXFiles;

// The browser of the PDF test charts in the program's "pdf" folder (tool 11): two
// selector tabs ("Farbsysteme", "Tavorinen"), the list of charts, an info panel with
// each chart's info text and artwork, and "Öffnen". Control names are object names.
// Coordinates are those of the window's content below its menu bar.
// The one instance: Get() creates, opens and shows it on first use; Existing() never
// creates. Closing the window ends the instance.
class wndPDFTestfiles : public SingleToolWindow<wndPDFTestfiles> {
    Q_OBJECT
public:

    ~wndPDFTestfiles() override;

    // A selector tab: an iButton that knows its place in the pair.
    class selectors : public iButton {
    public:
        explicit selectors(int index, QWidget* parent = nullptr) : iButton(parent), index(index) {}
        const int index;
    };

    // Fields; file items are absolute paths, empty for none.
    QStringList gsplits;
    QString currentpdf;
    QString currentinfo;
    QString currentart;
    int activeindex = 0;
    bool isDRAGGING = false;

    // Folders and choices.
    void ListPdfs(int index);
    void pdflist_Change();
    void selectorPRESS(int index);
    void selectors_QuickPressed(int index);
    void selectors_Unpressed() {}
    void pdfopen_Action();

    // Menu commands; each returns true (handled).
    bool _mnuPDFSystem_Action();
    bool _mnuPDFTavorin_Action();
    bool _mnuPDFOpenfile_Action();
    bool _mnuPDFClose_Action();

    // The chart's info text: its German section, or the whole text, or a hint.
    static QString getInfo(const QString& file);
    // The chart's 64 x 64 artwork with rounded corners, or a dashed placeholder.
    static QImage getArtwork(const QString& file);

    // The splitter between list and info panel (content coordinates).
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    Qt::CursorShape CurrentCursor() const { return cursorShape; }

    // Folder of the charts of a selector: "pdf/swatchbooks" (0) or "pdf/tavorins".
    static QString ChartFolder(int index);

    // Control access for the shell and tests.
    selectors* selector(int index) const { return index == 0 ? sel0 : sel1; }
    QTableWidget* pdflist() const { return list; }
    iButton* pdfopen() const { return openButton; }
    InfoCanvas* info() const { return infoPanel; }
    QWidget* content() const { return canvas; }

protected:
    void Event_Activate() override;

private:
    friend class SingleToolWindow<wndPDFTestfiles>;
    wndPDFTestfiles();
    void Opened();
    void Layout();
    void _CreateControls0();
    void AddMenuHandlers();
    void Event_Open();
    void Event_EnableMenuItems();
    void placeControls();
    void clearInfo();
    void setCursorShape(Qt::CursorShape shape);
    bool inGrip(int x, int y) const;
    friend class PdfTestfilesContent;

    QWidget* canvas = nullptr;
    selectors* sel0 = nullptr;
    selectors* sel1 = nullptr;
    QTableWidget* list = nullptr;
    iButton* openButton = nullptr;
    InfoCanvas* infoPanel = nullptr;
    mnuXFiles* menus = nullptr;
    Qt::CursorShape cursorShape = Qt::ArrowCursor;
};
