#pragma once
#include <array>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class iButton;

// The tool palette, the program's main window: a frameless palette with one picture button per
// tool, six small mode buttons, a title and a status line, and a colour input panel. Mode
// buttons roll the window in 10 ms steps of 50 pixels between the display modes:
// 1 vertical icons (37 x 519), 2 maximised (160 x 508), 3 horizontal (274 x 45),
// 4 minimised (160 x 37), 5 colour picker only (238 x 565); 0 rolls it shut and quits, or, when
// a window with unsaved work refuses the close, rolls it open again in the mode it had.
// One instance: Get() creates it, Existing() returns it or null.
class wndTools : public QWidget {
    Q_OBJECT
public:
    static wndTools* Get();
    static wndTools* Existing();

    // The colour input panel is built by its own subsystem. Before the palette is created,
    // install the hooks: create builds the panel (object name "inputColor", drawBorder and
    // drawLeftBorder on, the send-to buttons shown) and connects its colour changes to
    // inputColor_ColorChanged; refillSystems refills its colour-system list and selects the
    // first entry (the palette calls it whenever the colour picker mode is chosen). Without
    // hooks the palette shows a placeholder of the panel's size.
    struct InputPanelHooks {
        std::function<QWidget*(wndTools* palette)> create;
        std::function<void(QWidget* panel)> open;   // after the palette has placed the panel
        std::function<void(QWidget* panel)> refillSystems;
    };
    static void SetInputPanelHooks(InputPanelHooks hooks);

    // The panel's colour changed: pushed to the full-screen display while that is open.
    void inputColor_ColorChanged(const QColor& rgb, const QString& description);

    // Fields.
    int mx = 0;
    int my = 0;
    // Per palette tool, the names of its large, small and mini face strips; a size's strips are
    // made when the palette first shows it.
    QList<std::array<QString, 3>> toolFaces;
    QImage ToolFace(int tool, int size) const;
    int endw = 0;
    int endh = 0;
    int dw = 0;
    int dh = 0;
    int setAction = 0;
    // The index of the last tool button; set when the palette opens, which sizes itself by it.
    int toolsNr = 0;
    QTimer rollwindow;

    iButton* tools(int i) const { return m_tools.value(i); }
    iButton* gems(int i) const { return m_gems.value(i); }
    QLabel* txtTitle() const { return m_title; }
    QLabel* txtStatus() const { return m_status; }
    QWidget* inputColor() const { return m_input; }

    void tools_Action(int index);
    void gems_Action(int k);
    void rollwindow_Action();
    void SetTitleBar();
    void SetButtons(int size);
    void SetControls();
    void SetLabels();
    QString backdropName() const { return m_backdrop; }

    // The tool popup of the minimised toolbar; returns the menu so tests can choose from it.
    void txtTitle_MouseDown();
    void txtStatus_MouseDown();

    // Rolls until the roll timer stops (for callers that need the end state at once).
    void finishRoll();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    wndTools();
    ~wndTools() override;
    void CreateControls();
    void Event_Open();
    void placeAnchored();
    // Starts a roll to the mode at that size; a palette of that size takes the mode at once.
    void rollTo(int mode, int w, int h);
    QList<iButton*> m_tools;
    QList<iButton*> m_gems;
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_input = nullptr;
    QString m_backdrop = QStringLiteral("ttitle");
    bool m_dragging = false;
    // What the palette showed when its close button rolled it shut, while that roll and the
    // close it ends are under way.
    struct Shown {
        int mode;
        int width;
        int height;
        bool moreShown;   // mode button 5
    };
    std::optional<Shown> m_beforeClosing;
};
