#pragma once
#include "designer/PicFiles.h"
#include "platform/shell/ToolWindow.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>

class barCanvas;
class blockCanvas;
class ColorInputPanel;
class CompleteColor;
class cvPainter;
class cvThView;
class hSlider;
class iButton;
class QLabel;
class QPrinter;
class QScrollBar;
class QStackedWidget;
class QTableWidget;

// The "ColourDesigner" tool window: page 1 chooses an image of the kit from its thumbnails, page 2
// recolours it region by region with the colour input panel and the lightness slider, with undo,
// redo, revert, save as PNG and a printed sheet.
class wndColourDesigner : public SingleToolWindow<wndColourDesigner> {
    Q_OBJECT
public:
    ~wndColourDesigner() override;

    enum class Answer { Save, No, Cancel };
    // The unsaved-image question; tests answer it.
    static std::function<Answer()> AskUnsaved;
    // The save dialog: a path, or "" when cancelled; tests answer it.
    static std::function<QString(const QString& folder, const QString& name)> SaveDestination;
    // Sets the printer up (page set-up once per run, then the print dialog); False cancels.
    static std::function<bool(QPrinter& printer, QWidget* parent)> PreparePrinter;
    // Shows the kit's English messages (legend problems, the printout's refusal).
    static std::function<void(QWidget* parent, const QString& text)> ShowMessage;

    // --- state -------------------------------------------------------------------------------
    QImage workPicture;
    QImage workMask;
    int crtImage = -1;
    QString crtSaveName;
    bool byPassSlider = false;
    bool byPassMasks = false;
    QList<QImage> masksIcons;
    QStringList legendProblems;

    // --- operations ----------------------------------------------------------------------------
    // Opens an image with its mask and legend; false, with the reason in *error, when the picture
    // or the mask cannot be read whole.
    bool StartPaint(const QString& picturePath, const QString& maskPath, const QString& legendPath,
                    QString* error = nullptr);
    void ApplyColor();
    void AccessColour(const QString& transfer);
    void PopulateMasks(const QString& legendPath);
    void GetMaskIcons(const QList<QRgb>& colours);
    void ResizeMasks();
    void EnableColorization(bool enable);
    void ShowImagesList();
    void ShowColorizer();
    // The loading window's new scan of the kit. The grid shows the new kit and keeps its choice
    // by key; an image open for recolouring stays open under its own name.
    void KitScanned(PicFiles::Kit scanned);
    // The kit the window shows, as the last scan found it.
    const PicFiles::Kit& imageKit() const { return kit; }
    // Writes the recoloured picture; True when a file was written.
    bool SavePicture();
    void PrintImage();
    // Lays the printout out on a printer that is set up already (the page of a PDF in tests).
    void PrintImageTo(QPrinter& printer);
    int currentPage() const;

    // handlers
    void cvView_SelectedImage(int index);
    void cvView_EditImage(int index);
    void lstMasks_Change();
    void revertImage_Action();
    void zeroLight_Action();
    void sldLightness_Action(int value);

    cvPainter* canvas() const { return cvPaint; }
    QTableWidget* masksList() const { return lstMasks; }
    ColorInputPanel* panel() const { return inputColor; }

protected:
    void Opened();
    void Event_Activate() override;
    bool MayClose() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleToolWindow<wndColourDesigner>;
    wndColourDesigner();
    void CreateControls();
    void Relayout();
    void placeColumn(int t);
    void setPage(int page);
    void ppWindow_Change();
    void EnableMenuItems();
    void cvPaint_NewMaskSelected(QRgb key);
    void cvPaint_HistoryChange(QRgb key, const QString& name, const QString& parameters, int lightness);
    void cvPaint_LastMaskLightness(int value);
    void cvPaint_CanMask(bool enabled);
    void inputColor_ColorChanged(CompleteColor* colour, const QString& description);
    void selectRow(int row);
    int rowOfKey(QRgb key) const;
    QString keyOfImage(int index) const;
    // The key of the current image, taken with crtImage: it names the image while it is open
    // whatever a later scan does to the positions.
    QString crtKey;
    PicFiles::Kit kit;

    QWidget* content = nullptr;
    QStackedWidget* ppWindow = nullptr;
    cvThView* cvView = nullptr;
    QScrollBar* scrollThumbs = nullptr;
    cvPainter* cvPaint = nullptr;
    QTableWidget* lstMasks = nullptr;
    barCanvas* masksSplitter = nullptr;
    ColorInputPanel* inputColor = nullptr;
    barCanvas* lightSettings = nullptr;
    hSlider* sldLightness = nullptr;
    QLabel* lblLightValue = nullptr;
    iButton* zeroLight = nullptr;
    iButton* showImages = nullptr;
    iButton* paintImage = nullptr;
    iButton* revertImage = nullptr;
    iButton* undoChange = nullptr;
    iButton* redoChange = nullptr;
    iButton* saveChanges = nullptr;
    iButton* printImage = nullptr;
    iButton* helpColorDesigner = nullptr;
    barCanvas* orderMorepictures = nullptr;
    blockCanvas* blockPaint = nullptr;
    bool colourising = false;
};
