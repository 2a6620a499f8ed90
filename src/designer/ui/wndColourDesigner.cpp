/*
 * Runs the colour designer window, a stacked widget with two working pages. Page 1 holds the
 * thumbnail grid of the scanned kit. Page 2 holds the recolouring canvas, the region list, the
 * colour panel and the lightness slider. Opening an image reads its picture, mask and region
 * legend and switches to page 2, and going back or closing first asks about unsaved changes. The
 * canvas reports undo, redo, region choice and history through signals, and the window keeps the
 * list texts, the tool buttons and the menu items in step with them. Static function objects for
 * the unsaved question, the save path, printing and messages can be assigned other functions.
 */
#include "designer/ui/wndColourDesigner.h"
#include "designer/ui/DesignerTool.h"
#include "designer/PicFiles.h"
#include "designer/RegionLegend.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/cvThView.h"
#include "designer/ui/mnuColourDesigner.h"
#include "controls/barCanvas.h"
#include "controls/blockCanvas.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/ProblemBox.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/SharedMenus.h"

#include <QCloseEvent>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>

namespace {

// Column 2 holds this text while a region is untouched. Several methods compare against it to tell
// untouched regions from recoloured ones.
const QString kOriginal = QStringLiteral("Original");

// Region rows: the key colour square with the region's icon, the name and what the region shows.
class MaskRowDelegate : public QStyledItemDelegate {
public:
    MaskRowDelegate(wndColourDesigner* window, QObject* parent) : QStyledItemDelegate(parent), w(window) {}
    // Paints the whole row from column 0 alone. It reads the name from column 0, the key from
    // column 1 and the description from column 2; the hidden columns paint nothing.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != 0)
            return;
        const int row = index.row();
        const QRect r = option.rect;
        const int h = r.height();
        const bool selected = option.state & QStyle::State_Selected;
        const QAbstractItemModel* m = index.model();
        // The key text in column 1 gives the colour of the square at the row's left.
        const QRgb key = RegionLegend::KeyColour(m->index(row, 1).data().toString());
        p->save();
        // The background starts 5 pixels inside the h-wide square, at x 35 for 40-pixel rows. The
        // square drawn next covers that overlap.
        p->fillRect(QRect(r.left() + h - 5, r.top(), r.width() - h + 5, h),
                    selected ? QColor(0x55, 0x5A, 0x55) : QColor(Qt::white));
        p->fillRect(QRect(r.left(), r.top(), h, h), QColor::fromRgb(key));
        // The icon shows where the region lies in the picture; the key colour shows around it.
        if (row < w->masksIcons.size())
            p->drawImage(r.topLeft(), w->masksIcons.at(row));
        if (selected) {
            p->setPen(QColor(0x55, 0x5A, 0x55));
            p->setRenderHint(QPainter::Antialiasing);
            // The outline reaches 20 pixels beyond the cell's right edge, so its right end lies
            // outside the cell.
            p->drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() + 20, h - 1), 4, 4);
        }
        QFont f = option.font;
        f.setBold(selected);
        p->setFont(f);
        p->setPen(selected ? Qt::white : Qt::black);
        // The name sits at a third of the row's height and the description at two thirds. With
        // 40-pixel rows the baselines are 18 and 31 pixels down.
        p->drawText(r.left() + h + 2, r.top() + h / 3 + 5, m->index(row, 0).data().toString());
        p->drawText(r.left() + h + 2, r.top() + 2 * h / 3 + 5, m->index(row, 2).data().toString());
        p->restore();
    }

private:
    wndColourDesigner* w;
};

// Builds the column 2 text of a recoloured region; for example, name Blau with lightness -12 gives
// "Blau; ∆L -12".
QString lightText(const QString& name, int lightness)
{
    return name + QStringLiteral("; \u2206L ") + QString::number(lightness);
}

}

// Maps the alert's action to Save and its alternate to No. The cancel button, or any value the
// switch does not list, gives Cancel.
std::function<wndColourDesigner::Answer()> wndColourDesigner::AskUnsaved = [] {
    // Asked while the window is being closed, also when the manager closes it from behind the
    // loader window.
    Alert q;
    q.objectName = QStringLiteral("dlgUnsavedImage");
    q.title = QStringLiteral("Bild nicht gespeichert");
    q.message = QStringLiteral("Das Bild wurde nicht gespeichert. Möchten Sie es speichern?");
    q.explanation = QStringLiteral("Wenn Sie die Datei nicht speichern, gehen die Änderungen verloren.");
    q.action = QStringLiteral("Bild speichern unter...");
    q.alternate = QStringLiteral("Nein");
    q.cancel = QStringLiteral("Abbrechen");
    switch (AskAlert(q)) {
    case AlertAnswer::Action: return Answer::Save;
    case AlertAnswer::Alternate: return Answer::No;
    case AlertAnswer::Cancel: break;
    }
    return Answer::Cancel;
};

// Opens a save dialog in folder with name suggested and a png filter. SavePicture takes an empty
// result as cancelled.
std::function<QString(const QString&, const QString&)> wndColourDesigner::SaveDestination =
    [](const QString& folder, const QString& name) {
        FileChoice c;
        c.kind = FileChoice::SaveFile;
        c.caption = QStringLiteral("Bild speichern unter...");
        c.folder = folder;
        c.suggestedName = name;
        c.filters = {QStringLiteral("png (*.png)")};
        return ChooseFile(c);
    };

std::function<bool(QPrinter&, QWidget*)> wndColourDesigner::PreparePrinter = [](QPrinter& printer, QWidget* parent) {
    // The dialogs belong to no window: the manager, opened meanwhile by a loader started just
    // before, may close the designer under them, and the designer would take a dialog of its
    // own along while the dialog still runs. A designer that goes cancels its dialog.
    const auto accepted = [parent](QDialog& dialog) {
        StandOverActiveWindow(dialog);
        QObject::connect(parent, &QObject::destroyed, &dialog, &QDialog::reject);
        return dialog.exec() == QDialog::Accepted;
    };
    // The page set-up chosen at the first printout stays for the run.
    static bool setUp = false;
    static QPageLayout layout;
    if (!setUp) {
        QPageSetupDialog setup(&printer);
        if (!accepted(setup))
            return false;
        layout = printer.pageLayout();
        setUp = true;
    } else {
        // Later printouts reuse the stored layout and show only the print dialog.
        printer.setPageLayout(layout);
    }
    QPrintDialog dialog(&printer);
    return accepted(dialog);
};

// The first line is the message; further lines are its details, which scroll when long.
std::function<void(QWidget*, const QString&)> wndColourDesigner::ShowMessage = [](QWidget* parent, const QString& text) {
    // A text with no newline gives the message alone with no details. For example, "A\nB\nC" gives
    // message A and details B and C.
    QStringList lines = text.split(u'\n');
    const QString message = lines.takeFirst();
    ProblemBox::Show(parent, QStringLiteral("ColourDesigner"), message, lines);
};

wndColourDesigner::wndColourDesigner()
    : SingleToolWindow(QStringLiteral("wndColourDesigner"), DesignerTool::Row())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(mnuColourDesigner::Get());
    content = MakeContent();
    CreateControls();
    // The bar's height is added only when the bar sits inside the window rather than natively, so
    // the content area keeps its 540 pixels either way.
    const int bar = menuBar() && !menuBar()->isNativeMenuBar() ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(800, 540 + bar);
    resize(965, 540 + bar);
}

wndColourDesigner::~wndColourDesigner() = default;

void wndColourDesigner::CreateControls()
{
    const QFont f10 = PixelFont(10);
    ppWindow = new QStackedWidget(content);
    ppWindow->setObjectName(QStringLiteral("ppWindow"));
    // Builds three pages. Only page 1 (images) and page 2 (recolouring) get controls here; index 0
    // gets none.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(ppWindow);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        ppWindow->addWidget(page);
    }
    QWidget* page1 = ppWindow->widget(1);
    QWidget* page2 = ppWindow->widget(2);

    cvView = new cvThView(page1);
    // The grid keeps a pointer to kit, so kit stays a member for the grid's whole life. KitScanned
    // assigns it in place, which keeps the pointer valid.
    cvView->SetKit(kit);
    connect(cvView, &cvThView::SelectedImage, this, &wndColourDesigner::cvView_SelectedImage);
    connect(cvView, &cvThView::EditImage, this, &wndColourDesigner::cvView_EditImage);
    cvPaint = new cvPainter(page2);
    scrollThumbs = new QScrollBar(Qt::Vertical, page1);
    scrollThumbs->setObjectName(QStringLiteral("scrollThumbs"));
    scrollThumbs->setRange(0, 100);
    scrollThumbs->setSingleStep(1);
    scrollThumbs->setPageStep(20);
    // The scroll range equals the number of pixels by which the grid overflows, and a grid that
    // fits disables the bar.
    connect(cvView, &cvThView::DeltaScroll, this, [this](int delta) {
        scrollThumbs->setRange(0, delta);
        scrollThumbs->setEnabled(delta > 0);
    });
    connect(cvView, &cvThView::MouseWheel, this, [this](int, int dy) {
        // A wheel step moves the bar by twice the reported dy, opposite in sign, and the bar's
        // range limits the result.
        scrollThumbs->setValue(scrollThumbs->value() - 2 * dy);
    });
    connect(scrollThumbs, &QScrollBar::valueChanged, cvView, &cvThView::ScrollMe);

    lstMasks = new QTableWidget(page2);
    lstMasks->setObjectName(QStringLiteral("lstMasks"));
    lstMasks->setFont(f10);
    // Headers hidden before the columns come, so that they measure no captions.
    lstMasks->horizontalHeader()->hide();
    lstMasks->verticalHeader()->hide();
    // Column 0 is shown and painted whole by MaskRowDelegate. Column 1 holds the key text, column
    // 2 the shown description and column 4 the harmony parameters of the applied colour. Columns 3
    // and 5 are not filled here.
    lstMasks->setColumnCount(6);
    lstMasks->horizontalHeader()->setStretchLastSection(false);
    lstMasks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 6; ++c)
        lstMasks->setColumnHidden(c, true);
    // Rows are 40 pixels high, the size of the mask icons and the per-row amount ResizeMasks
    // counts.
    lstMasks->verticalHeader()->setDefaultSectionSize(40);
    lstMasks->setShowGrid(false);
    lstMasks->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMasks->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMasks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMasks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstMasks->setItemDelegate(new MaskRowDelegate(this, lstMasks));
    connect(lstMasks, &QTableWidget::itemSelectionChanged, this, &wndColourDesigner::lstMasks_Change);

    masksSplitter = new barCanvas(page2);
    masksSplitter->setObjectName(QStringLiteral("masksSplitter"));
    masksSplitter->setCaption(QStringLiteral("Verfügbare Bildbereiche"));
    masksSplitter->setBold(true);
    masksSplitter->setBorderRight(true);
    masksSplitter->IsSplitter = true;
    masksSplitter->LiveResize = true;
    masksSplitter->LimitTop = 383; // 403 in window coordinates
    // The splitter's y is in page coordinates; adding 20 gives the window coordinate placeColumn
    // expects.
    connect(masksSplitter, &barCanvas::ResizeAll, this, [this] { placeColumn(masksSplitter->y() + 20); });

    inputColor = new ColorInputPanel(page2);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    inputColor->drawBorder = true;
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndColourDesigner::inputColor_ColorChanged);

    lightSettings = new barCanvas(page2);
    lightSettings->setObjectName(QStringLiteral("lightSettings"));
    lightSettings->setCaption(QStringLiteral("Bereichshelligkeit"));
    lightSettings->setBold(true);
    lightSettings->setBorderTop(true);
    lightSettings->setBorderRight(true);

    sldLightness = new hSlider(page2);
    sldLightness->setObjectName(QStringLiteral("sldLightness"));
    // Sets the lightness range to -128 through 128. ApplyColor passes the slider's value as the
    // region's lightness.
    sldLightness->Min = -128;
    sldLightness->Max = 128;
    sldLightness->PageStep = 4;
    sldLightness->KnobColor = QColor(0x55, 0x5A, 0x55);
    connect(sldLightness, &hSlider::ValueChanged, this,
            [this](int v) { lblLightValue->setText(QString::number(v)); });
    connect(sldLightness, &hSlider::Action, this, &wndColourDesigner::sldLightness_Action);

    lblLightValue = new QLabel(QStringLiteral("-127"), page2);
    lblLightValue->setObjectName(QStringLiteral("lblLightValue"));
    lblLightValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLightValue->setFont(f10);

    // Each button gets the frames named by face, 10-point text and right and bottom borders.
    // Single buttons then change these. Sticky buttons get CanUnpress off and the others get it
    // on.
    auto button = [&](QWidget* parent, const char* name, const char* face, const QString& tip, bool sticky) {
        auto* b = new iButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->Faces = Pictures::GetFrames(QString::fromLatin1(face));
        b->Sticky = sticky;
        b->CanUnpress = !sticky;
        b->setToolTip(tip);
        b->TextSize = 10;
        b->borderRight = true;
        b->borderBottom = true;
        return b;
    };
    zeroLight = button(page2, "zeroLight", "zeroFace", QStringLiteral("Helligkeit zuru\u0308cksetzen"), false);
    zeroLight->borderBottom = false;
    zeroLight->borderTop = true;
    connect(zeroLight, &iButton::Action, this, &wndColourDesigner::zeroLight_Action);

    // showImages and paintImage are the two sticky tabs of the strip. They switch pages on
    // QuickPressed, while the other buttons act on Action.
    showImages = button(content, "showImages", "showallFace", QStringLiteral("Auswahl des einzufärbenden Bildes"), true);
    showImages->setCaption(QStringLiteral("Bilder"));
    paintImage = button(content, "paintImage", "paintFace", QStringLiteral("Einfärben des Bildes in den gewünschten Farben"), true);
    paintImage->setCaption(QStringLiteral("Einfärben"));
    for (iButton* b : {showImages, paintImage}) {
        b->CaptionAlign = 0;
        b->TextXOffset = 5;
        b->BoldWhenPressed = true;
        b->AutoresizeFace = false;
    }
    revertImage = button(content, "revertImage", "revertFace", QStringLiteral("Originalbild erneut laden"), false);
    undoChange = button(content, "undoChange", "undoFace", QStringLiteral("Rückgängig"), false);
    redoChange = button(content, "redoChange", "redoFace", QStringLiteral("Wiederherstellen"), false);
    saveChanges = button(content, "saveChanges", "saveFace", QStringLiteral("Bild speichern unter..."), false);
    printImage = button(content, "printImage", "printFace", QStringLiteral("Bild drucken"), false);
    helpColorDesigner = button(content, "helpColorDesigner", "harmoniesI20", QStringLiteral("ColourDesigner Hilfe"), false);
    helpColorDesigner->borderRight = false;
    connect(showImages, &iButton::QuickPressed, this, &wndColourDesigner::ShowImagesList);
    connect(paintImage, &iButton::QuickPressed, this, &wndColourDesigner::ShowColorizer);
    connect(revertImage, &iButton::Action, this, &wndColourDesigner::revertImage_Action);
    connect(undoChange, &iButton::Action, this, [this] { cvPaint->model.Undo(); });
    connect(redoChange, &iButton::Action, this, [this] { cvPaint->model.Redo(); });
    connect(saveChanges, &iButton::Action, this, [this] { SavePicture(); });
    // The printout asks in dialogs whose event loops may see the designer close; it runs after
    // the button's click, so that no code of the window's controls is under it then.
    connect(printImage, &iButton::Action, this, &wndColourDesigner::PrintImage, Qt::QueuedConnection);
    connect(helpColorDesigner, &iButton::Action, this, [] { AppRelated::ShowHelp(QStringLiteral("colourdesigner.htm")); });

    orderMorepictures = new barCanvas(content);
    orderMorepictures->setObjectName(QStringLiteral("orderMorepictures"));
    orderMorepictures->setSecondCaption(QStringLiteral("Lassen Sie Ihre Bilder für dieses Programm aufbereiten."));
    orderMorepictures->setBorderRight(true);
    orderMorepictures->setBorderBottom(true);
    // Opens a web page in the default browser on any mouse press on the strip.
    orderMorepictures->MouseDownHandler = [](int, int) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.tavorin.example/farbdesigner/imagemask-order.htm")));
        return false;
    };

    // Both filters only change style and cursor on hover; see eventFilter.
    orderMorepictures->installEventFilter(this);
    masksSplitter->installEventFilter(this);

    blockPaint = new blockCanvas(page2);
    blockPaint->setObjectName(QStringLiteral("blockPaint"));
    // This overlay of instructions stands in for the colour controls while no region is chosen.
    // EnableColorization shows and hides it.
    blockPaint->setOpacity(90);
    blockPaint->setCaption(QStringLiteral("1. Wählen Sie einen Bildbereich im Bild oder in der Maskenauswahl.\r\n"
                                          "2. Wählen Sie die gewünschte Farbe.\r\n"
                                          "3. Variieren Sie die Helligkeit des eingefärbten Bildbereichs."));
    blockPaint->hide();

    // The canvas's reports.
    connect(cvPaint, &cvPainter::CanUndo, this, [this](bool b) {
        // Undo availability also drives revert, so a picture with nothing to undo offers no revert
        // either.
        undoChange->setiEnabled(b);
        revertImage->setiEnabled(b);
        EnableMenuItems();
    });
    connect(cvPaint, &cvPainter::CanRedo, this, [this](bool b) {
        redoChange->setiEnabled(b);
        EnableMenuItems();
    });
    connect(cvPaint, &cvPainter::CanMask, this, &wndColourDesigner::cvPaint_CanMask);
    connect(cvPaint, &cvPainter::NewMaskSelected, this, &wndColourDesigner::cvPaint_NewMaskSelected);
    connect(cvPaint, &cvPainter::LastMaskLightness, this, &wndColourDesigner::cvPaint_LastMaskLightness);
    connect(cvPaint, &cvPainter::HistoryChange, this, &wndColourDesigner::cvPaint_HistoryChange);

    // The buttons build their faces at their own size: place them first.
    content->resize(965, 540);
    Relayout();
    for (iButton* b : {zeroLight, showImages, paintImage, revertImage, undoChange, redoChange, saveChanges, printImage,
                       helpColorDesigner})
        b->open();
    for (barCanvas* b : {masksSplitter, lightSettings, orderMorepictures})
        b->open();
    sldLightness->open();
    // The window opens with the images tab pressed. The five tool buttons stay disabled and hidden
    // until ShowColorizer opens an image.
    showImages->PressSticky(false);
    for (iButton* b : {revertImage, undoChange, redoChange, saveChanges, printImage}) {
        b->Disable();
        b->hide();
    }

    // The menu items act like their buttons.
    auto bind = [this](const char* name, const std::function<void()>& run) {
        if (QAction* a = menuBar()->findChild<QAction*>(QString::fromLatin1(name))) {
            a->disconnect(this);
            connect(a, &QAction::triggered, this, [this, run] {
                // The action runs only when this window is active or no window of the application
                // is, so a shortcut used in another window doesn't reach the designer.
                if (isActiveWindow() || QApplication::activeWindow() == nullptr)
                    run();
            });
        }
    };
    bind("CDImagesList", [this] {
        showImages->PressSticky(false);
        ShowImagesList();
    });
    bind("CDStartColorize", [this] {
        ShowColorizer();
        paintImage->PressSticky(false);
    });
    bind("CDUndo", [this] { cvPaint->model.Undo(); });
    bind("CDRedo", [this] { cvPaint->model.Redo(); });
    bind("CDOriginal", [this] { revertImage->Push(); });
    bind("CDResetLight", [this] { zeroLight_Action(); });
    // The menu item queues the printout, as the print button does, for the same reason.
    bind("CDPrint", [this] { QMetaObject::invokeMethod(this, &wndColourDesigner::PrintImage, Qt::QueuedConnection); });
    bind("CDSave", [this] { SavePicture(); });
}

void wndColourDesigner::Opened()
{
    // An open full-screen window is closed first. Then the images page is shown, which also clears
    // the grid's selection.
    if (AppRelated::FullscreenOnAir())
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->close();
    inputColor->open();
    setPage(1);
    Relayout();
    EnableMenuItems();
}

bool wndColourDesigner::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = event->type() == QEvent::Enter;
    const bool leave = event->type() == QEvent::Leave;
    // Hovering over the order strip highlights it and shows a pointing hand; hovering over the
    // splitter shows an open hand. Every event is then passed on to the base class.
    if (watched == orderMorepictures && (enter || leave)) {
        orderMorepictures->SetStyle(enter, enter, enter ? QColor(0x55, 0x5A, 0x55) : QColor(Qt::black));
        orderMorepictures->setCursor(enter ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (watched == masksSplitter && (enter || leave)) {
        masksSplitter->setCursor(enter ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
    return SingleToolWindow::eventFilter(watched, event);
}

void wndColourDesigner::Event_Activate()
{
    // The qualified call runs ToolWindow's handler directly and passes over any override in
    // SingleToolWindow.
    ToolWindow::Event_Activate();
}

int wndColourDesigner::currentPage() const
{
    return ppWindow->currentIndex();
}

QString wndColourDesigner::keyOfImage(int index) const
{
    // An index out of range, -1 included, gives an empty key. The keys are in the grid's order.
    return index >= 0 && index < kit.imgFiles.count() ? kit.imgFiles.keys.at(index) : QString();
}

void wndColourDesigner::resizeEvent(QResizeEvent* e)
{
    SingleToolWindow::resizeEvent(e);
    Relayout();
}

void wndColourDesigner::Relayout()
{
    // Lays everything out from the content's size: a 20-pixel strip on top and the pages below.
    // The grid leaves 16 pixels for its scroll bar, and the canvas starts at x 240, right of the
    // 240-wide column.
    const int w = content->width();
    const int h = content->height();
    ppWindow->setGeometry(0, 20, w, h - 20);
    cvView->setGeometry(0, 0, w - 16, h - 20);
    scrollThumbs->setGeometry(w - 16, 0, 16, h - 20);
    cvPaint->setGeometry(240, 0, w - 240, h - 20);
    showImages->setGeometry(0, 0, 120, 20);
    paintImage->setGeometry(120, 0, 120, 20);
    int x = 240;
    for (iButton* b : {revertImage, undoChange, redoChange, saveChanges, printImage}) {
        b->setGeometry(x, 0, 20, 20);
        x += 20;
    }
    // The five 20-pixel tool buttons fill x 240 to 340. The order strip therefore starts at 340 on
    // page 2, where the buttons show, and at 240 otherwise.
    const int link = currentPage() == 2 ? 340 : 240;
    orderMorepictures->setGeometry(link, 0, w - link - 20, 20);
    helpColorDesigner->setGeometry(w - 20, 0, 20, 20);
    masksSplitter->resize(240, 20);
    // On page 2 the column follows the list's row count; elsewhere the splitter sits at its least
    // allowed top, 403.
    if (currentPage() == 2)
        ResizeMasks();
    else
        placeColumn(403);
}

// Places the left column of the recolouring page around the splitter's top t (window coordinates).
void wndColourDesigner::placeColumn(int t)
{
    // For example, with t = 403 and content height 540: splitter at page y 383, lightness bar at
    // 333, slider at 359, colour panel 333 high from the top, and the list at page y 403, 117
    // high, ending at the page's bottom.
    const int h = content->height();
    const int y0 = 20; // the page's top in the window
    masksSplitter->setGeometry(0, t - y0, 240, 20);
    lightSettings->setGeometry(0, t - 50 - y0, 220, 20);
    zeroLight->setGeometry(220, t - 50 - y0, 20, 20);
    sldLightness->setGeometry(10, t - 24 - y0, 184, 16);
    lblLightValue->setGeometry(199, t - 24 - y0, 31, 16);
    inputColor->setGeometry(0, 0, 240, t - 70);
    lstMasks->setGeometry(0, t + 20 - y0, 240, h - (t + 20));
    // The overlay sits at x -242, out of sight, unless it is shown. It covers the column down to
    // the splitter, the lightness controls included.
    blockPaint->setGeometry(blockPaint->isVisible() ? 0 : -242, 0, 240, t - 20);
}

void wndColourDesigner::ResizeMasks()
{
    // Raises the splitter so that every row fits below it, at 40 pixels a row plus 25, but never
    // above 403. With height 540 and 2 rows, t = 540 - 105 = 435; with 4 rows it would be 355 and
    // becomes 403.
    int t = content->height() - (lstMasks->rowCount() * 40 + 25);
    if (t <= 403)
        t = 403;
    placeColumn(t);
    lstMasks->scrollToTop();
}

void wndColourDesigner::setPage(int page)
{
    // Asking for the page already shown still runs ppWindow_Change, so the call always resets the
    // page.
    if (ppWindow->currentIndex() == page) {
        ppWindow_Change();
        return;
    }
    ppWindow->setCurrentIndex(page);
    ppWindow_Change();
}

void wndColourDesigner::ppWindow_Change()
{
    if (currentPage() == 2) {
        // Page 2 hands the canvas the last picture and mask read and shows lightness 0 without
        // applying it.
        cvPaint->Init(workPicture, workMask);
        byPassSlider = true;
        sldLightness->setValue(0);
        byPassSlider = false;
        lblLightValue->setText(QStringLiteral("0"));
    } else if (currentPage() == 1) {
        // Page 1 returns the strip to its opening state and empties the region list and its icons.
        showImages->PressSticky(false);
        paintImage->Unpress(false);
        for (iButton* b : {revertImage, undoChange, redoChange, saveChanges, printImage}) {
            b->Disable();
            b->hide();
        }
        lstMasks->setRowCount(0);
        masksIcons.clear();
        // The images page starts with no picture chosen: dropping the grid's selection reports
        // -1, which clears the current image and disables "Einfärben".
        cvView->DrawThumbs();
        cvView->UnselectAll();
    }
    Relayout();
    EnableMenuItems();
}

void wndColourDesigner::EnableMenuItems()
{
    QMenuBar* bar = menuBar();
    if (!bar)
        return;
    auto act = [bar](const char* name) { return bar->findChild<QAction*>(QString::fromLatin1(name)); };
    const bool painting = currentPage() == 2;
    if (QAction* a = act("CDStartColorize"))
        a->setEnabled(paintImage->iEnabled() && paintImage->Value == 0);
    if (QAction* a = act("CDPrint"))
        a->setEnabled(painting);
    if (QAction* a = act("CDSave"))
        a->setEnabled(painting);
    if (QAction* a = act("CDUndo"))
        a->setEnabled(undoChange->iEnabled());
    if (QAction* a = act("CDRedo"))
        a->setEnabled(redoChange->iEnabled());
    if (QAction* a = act("CDOriginal"))
        a->setEnabled(revertImage->iEnabled());
    if (QAction* a = act("CDImagesList"))
        a->setEnabled(painting);
    if (auto* menu = bar->findChild<QMenu*>(QStringLiteral("CDColorize")))
        menu->menuAction()->setVisible(painting);
}

void wndColourDesigner::cvView_SelectedImage(int index)
{
    // Records the index, the key and the suggested save name, which is the key plus _TVR.png. An
    // index of -1 gives an empty key and name and disables recolouring.
    crtImage = index;
    const QString key = keyOfImage(index);
    crtKey = key;
    crtSaveName = key.isEmpty() ? QString() : key + QStringLiteral("_TVR.png");
    paintImage->setiEnabled(index >= 0);
    EnableMenuItems();
}

void wndColourDesigner::cvView_EditImage(int index)
{
    // A double click selects the image and opens it in one go.
    cvView_SelectedImage(index);
    ShowColorizer();
}

bool wndColourDesigner::StartPaint(const QString& picturePath, const QString& maskPath, const QString& legendPath,
                                   QString* error)
{
    // If the picture or the mask fails to read, the window stays as it was and error gets the
    // reason. An empty mask path has a message of its own.
    QString why;
    const QImage picture = PicFiles::ReadPicture(picturePath, &why);
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("Bild „%1“: %2").arg(QFileInfo(picturePath).fileName(), why);
        return false;
    }
    const QImage mask = PicFiles::ReadPicture(maskPath, &why);
    if (mask.isNull()) {
        if (error)
            *error = maskPath.isEmpty() ? QStringLiteral("Zu diesem Bild gibt es keine Maske.")
                                        : QStringLiteral("Maske „%1“: %2").arg(QFileInfo(maskPath).fileName(), why);
        return false;
    }
    workPicture = picture;
    // Converted to RGB32 so that GetMaskIcons can read its scanlines as QRgb words.
    workMask = mask.convertToFormat(QImage::Format_RGB32);
    // The page switches first, so ppWindow_Change hands the canvas the new picture and mask before
    // the list is filled.
    ppWindow->setCurrentIndex(2);
    ppWindow_Change();
    saveChanges->Enable();
    printImage->Enable();
    // PopulateMasks returns early on an unreadable legend, so the list is emptied here beforehand.
    lstMasks->setRowCount(0);
    masksIcons.clear();
    PopulateMasks(legendPath);
    return true;
}

void wndColourDesigner::ShowColorizer()
{
    // With no image chosen, the recolouring tab springs back and nothing opens.
    if (crtImage < 0) {
        crtImage = -1;
        crtSaveName.clear();
        paintImage->Unpress(false);
        return;
    }
    const QString key = keyOfImage(crtImage);
    // The strip changes only once the image is open, so that no tool button acts on an empty
    // canvas or on the image before, under this image's name.
    QString why;
    // The picture, mask and legend paths are looked up in the kit by key.
    if (!StartPaint(kit.imgFiles.value(key), kit.imgMasks.value(key), kit.imgMasklists.value(key),
                    &why)) {
        paintImage->Unpress(false);
        showImages->PressSticky(false);
        // The heading line comes first and the reason follows as details, as ShowMessage splits
        // them.
        ShowMessage(this, QStringLiteral("Das Bild „%1“ kann nicht geöffnet werden.\n").arg(key) + why);
        return;
    }
    for (iButton* b : {revertImage, undoChange, redoChange, saveChanges, printImage})
        b->show();
    showImages->Unpress(false);
    paintImage->PressSticky(false);
    Relayout();
    EnableMenuItems();
}

void wndColourDesigner::KitScanned(PicFiles::Kit scanned)
{
    // Moves the grid's selection to the place its key now has, or -1 if the key is gone. For
    // example, with keys A, B, C before, selection 1 and new keys B, C, the selection becomes 0.
    const QStringList keysBefore = kit.imgFiles.keys;
    kit = std::move(scanned);
    const auto now = [&](int index) {
        return index >= 0 && index < keysBefore.size()
                   ? static_cast<int>(kit.imgFiles.keys.indexOf(keysBefore.at(index)))
                   : -1;
    };
    cvView->SelIndex = now(cvView->SelIndex);
    cvView->DrawThumbs();
    if (currentPage() == 2) {
        // The picture being recoloured stays: its place in the kit follows its key, and when
        // the scan no longer finds it, the position keeps standing for it (the canvas holds it).
        const int moved = static_cast<int>(kit.imgFiles.keys.indexOf(crtKey));
        if (crtImage >= 0 && moved >= 0)
            crtImage = moved;
    } else {
        // On the images page the current image follows the grid's moved selection.
        cvView_SelectedImage(cvView->SelIndex);
    }
}

void wndColourDesigner::ShowImagesList()
{
    // With no current image the images tab is pressed again and nothing else changes.
    if (crtImage < 0) {
        showImages->PressSticky(false);
        return;
    }
    if (currentPage() == 2 && !cvPaint->model.isSaved) {
        const Answer a = AskUnsaved();
        // Cancel, or a save that is cancelled or fails, keeps the recolouring page up with its tab
        // pressed.
        if (a == Answer::Cancel || (a == Answer::Save && !SavePicture())) {
            showImages->Unpress(false);
            paintImage->PressSticky(false);
            return;
        }
    }
    setPage(1);
    blockPaint->hide();
    blockPaint->move(-241, blockPaint->y());
}

bool wndColourDesigner::MayClose()
{
    // Only an open, unsaved picture on page 2 needs an answer. The answer No lets the picture go
    // unsaved.
    if (crtImage < 0 || currentPage() != 2 || cvPaint->model.isSaved)
        return true;
    const Answer a = AskUnsaved();
    // Only a written file lets the picture go: a cancelled or failed save keeps the window.
    if (a == Answer::Cancel || (a == Answer::Save && !SavePicture())) {
        // The palette hook is optional and runs only when set, both here and after an accepted
        // close.
        if (ShellHooks::ShowPalette)
            ShellHooks::ShowPalette();
        return false;
    }
    return true;
}

void wndColourDesigner::closeEvent(QCloseEvent* e)
{
    // When ClosingAgreed refuses, the event is ignored and the window stays open.
    if (!ClosingAgreed()) {
        e->ignore();
        return;
    }
    SingleToolWindow::closeEvent(e);
    if (e->isAccepted() && ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}

bool wndColourDesigner::SavePicture()
{
    // Returns true only when the file was written. No picture, a cancelled dialog or a failed
    // write all give false.
    if (crtImage < 0 || !cvPaint->model.HasPicture())
        return false;
    // Suggests the desktop, or the home folder when no desktop folder exists.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = SaveDestination(folder, crtSaveName);
    if (path.isEmpty())
        return false;
    QString why;
    const bool ok = PicFiles::SavePng(cvPaint->GetSavePicture(), path, &why);
    // The saved flag follows the write, so a failed write leaves the picture unsaved and closing
    // asks again.
    cvPaint->model.isSaved = ok;
    if (!ok)
        ShowMessage(this, QStringLiteral("Das Bild konnte nicht gespeichert werden:\n") + path + u'\n' + why);
    return ok;
}

void wndColourDesigner::PopulateMasks(const QString& legendPath)
{
    // Rows follow the legend's region order, and the icons are built from the same order, so row r
    // draws icon r.
    RegionLegend::Legend legend = RegionLegend::ReadFile(legendPath);
    // An unreadable legend leaves the list empty and shows no message.
    if (!legend.read)
        return;
    // Problems from reading the legend or checking it against the mask are kept and reported once
    // the list is filled.
    RegionLegend::CheckAgainstMask(legend, workMask);
    legendProblems = legend.problems;
    masksIcons.clear();
    QList<QRgb> colours;
    for (const RegionLegend::Region& r : legend.regions)
        colours.append(r.colour);
    GetMaskIcons(colours);
    // Signals stay blocked while the rows go in, so lstMasks_Change doesn't run on rows still
    // being built.
    const QSignalBlocker block(lstMasks);
    lstMasks->setRowCount(0);
    for (const RegionLegend::Region& r : legend.regions) {
        const int row = lstMasks->rowCount();
        lstMasks->insertRow(row);
        lstMasks->setItem(row, 0, new QTableWidgetItem(r.name));
        lstMasks->setItem(row, 1, new QTableWidgetItem(r.key));
        lstMasks->setItem(row, 2, new QTableWidgetItem(kOriginal));
        // Column 4 starts empty, since no colour parameters exist until a colour is applied.
        lstMasks->setItem(row, 4, new QTableWidgetItem(QString()));
    }
    ResizeMasks();
    if (!legendProblems.isEmpty())
        ShowMessage(this, QStringLiteral("Die Bereichsliste „%1“ ist fehlerhaft; die Bereiche sind so weit wie möglich gelesen.\n")
                                  .arg(QFileInfo(legendPath).fileName()) +
                              legendProblems.join(QLatin1Char('\n')));
}

void wndColourDesigner::GetMaskIcons(const QList<QRgb>& colours)
{
    // Builds one 40 x 40 icon per colour, in order. The mask is reduced to a third; the region
    // turns dark grey, other regions light grey, and black or white pixels white; the result is
    // fitted by aspect ratio and centred. A 600 x 400 mask gives a 200 x 133 pattern drawn into a
    // 40 x 26 target at y 6.
    const int W = workMask.width(), H = workMask.height();
    // An empty mask gives no icons, and the rows then show only their key squares.
    if (W <= 0 || H <= 0)
        return;
    double w = 40, h = 40;
    if (W < H)
        w = 40.0 * W / H;
    else
        h = 40.0 * H / W;
    const QRect target(static_cast<int>((40 - w) / 2), static_cast<int>((40 - h) / 2), static_cast<int>(w),
                       static_cast<int>(h));
    const int sw = std::max(1, W / 3), sh = std::max(1, H / 3);
    const QImage reduced = workMask.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (QRgb c : colours) {
        QImage pattern(sw, sh, QImage::Format_RGB32);
        for (int y = 0; y < sh; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(reduced.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(pattern.scanLine(y));
            for (int x = 0; x < sw; ++x) {
                // Pixels are compared without alpha, so a colour that matches holds only RGB bits.
                const QRgb p = src[x] & 0xFFFFFFu;
                dst[x] = 0xFF000000u | (p == 0 || p == 0xFFFFFFu ? 0xFFFFFFu : (p == c ? 0x555A55u : 0xDDDDDDu));
            }
        }
        // Clear outside the picture's shape, so that the key colour's square shows there.
        QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.drawImage(target, pattern.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        p.end();
        masksIcons.append(icon);
    }
}

int wndColourDesigner::rowOfKey(QRgb key) const
{
    // Compares key texts in column 1, in the form KeyOf makes from the RGB part. Returns -1 when
    // no row matches.
    const QString text = RegionLegend::KeyOf(key & 0xFFFFFFu);
    for (int r = 0; r < lstMasks->rowCount(); ++r)
        if (lstMasks->item(r, 1) && lstMasks->item(r, 1)->text() == text)
            return r;
    return -1;
}

void wndColourDesigner::selectRow(int row)
{
    {
        // Changes the selection with signals blocked, so lstMasks_Change doesn't apply the region
        // back to the canvas. A row of -1 only clears the selection.
        const QSignalBlocker block(lstMasks);
        lstMasks->clearSelection();
        if (row >= 0)
            lstMasks->selectRow(row);
    }
    lstMasks->viewport()->update();
}

void wndColourDesigner::lstMasks_Change()
{
    // Handles a row choice. It shows or hides the colour controls, makes the row's region the
    // canvas's current mask, and loads the region's applied colour into the panel when it has one
    // and the panel is enabled.
    const QList<QTableWidgetSelectionRange> ranges = lstMasks->selectedRanges();
    const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
    EnableColorization(row >= 0);
    // While byPassMasks is set, one change is passed over after the controls are shown or hidden,
    // and the flag clears.
    if (byPassMasks) {
        byPassMasks = false;
        return;
    }
    if (row < 0)
        return;
    cvPaint->model.GetMaskFromColor(RegionLegend::KeyColour(lstMasks->item(row, 1)->text()));
    if (lstMasks->item(row, 2)->text() != kOriginal && inputColor->isEnabled())
        AccessColour(lstMasks->item(row, 4) ? lstMasks->item(row, 4)->text() : QString());
}

void wndColourDesigner::EnableColorization(bool enable)
{
    // Shows the colour controls and the instruction overlay alternately. The hidden overlay moves
    // out of sight, and the shown one is raised above the controls.
    colourising = enable;
    for (QWidget* w : std::initializer_list<QWidget*>{inputColor, lightSettings, zeroLight, sldLightness, lblLightValue}) {
        w->setVisible(enable);
        w->setEnabled(enable);
    }
    blockPaint->setVisible(!enable);
    blockPaint->move(enable ? -242 : 0, 0);
    if (!enable)
        blockPaint->raise();
}

void wndColourDesigner::cvPaint_CanMask(bool enabled)
{
    inputColor->setEnabled(enabled);
    // When the canvas can't mask, the list loses its selection and the overlay comes back.
    if (!enabled) {
        selectRow(-1);
        EnableColorization(false);
    }
}

void wndColourDesigner::cvPaint_NewMaskSelected(QRgb key)
{
    // A region picked on the canvas shows lightness 0 and highlights its row, and a recoloured
    // region's colour goes back into the panel. A key with no row clears the selection but still
    // shows the controls.
    cvPaint_LastMaskLightness(0);
    const int row = rowOfKey(key);
    selectRow(row);
    EnableColorization(true);
    if (row >= 0 && lstMasks->item(row, 2)->text() != kOriginal)
        AccessColour(lstMasks->item(row, 4)->text());
}

void wndColourDesigner::cvPaint_LastMaskLightness(int value)
{
    // Shows a lightness without applying it. If setValue raises the slider's Action, the flag
    // makes sldLightness_Action skip ApplyColor.
    byPassSlider = true;
    sldLightness->setValue(value);
    byPassSlider = false;
    lblLightValue->setText(QString::number(value));
}

void wndColourDesigner::cvPaint_HistoryChange(QRgb key, const QString& name, const QString& parameters, int lightness)
{
    // The record names its region: its row takes the texts, whichever row is selected.
    const int row = rowOfKey(key);
    // A record counts as original only with the name Original and no parameters.
    const bool original = name == kOriginal && parameters.isEmpty();
    if (row >= 0) {
        lstMasks->item(row, 2)->setText(original ? kOriginal : lightText(name, lightness));
        lstMasks->item(row, 4)->setText(original ? QString() : parameters);
        lstMasks->viewport()->update();
    }
    // Undo and redo make the record's region current, except the undo of a region's first
    // change, which leaves the current region as it was. The list highlights the current region
    // and the panel and the slider show its colour and lightness: a colour chosen next goes to
    // the highlighted region.
    if (key != cvPaint->model.crtMask)
        return;
    selectRow(row);
    EnableColorization(true);
    if (!original)
        AccessColour(parameters);
    cvPaint_LastMaskLightness(lightness);
}

void wndColourDesigner::AccessColour(const QString& transfer)
{
    // An empty transfer leaves the panel's colour as it is.
    if (!transfer.isEmpty())
        inputColor->SetColorFromHarmonie(transfer, true, false);
}

void wndColourDesigner::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    // Mirrors the colour to an open full-screen window, then applies it.
    if (AppRelated::FullscreenOnAir())
        if (wndFullScreen* f = wndFullScreen::Existing())
            f->UpdateTo(description, colour->getRGBColor());
    ApplyColor();
}

void wndColourDesigner::ApplyColor()
{
    const QList<QTableWidgetSelectionRange> ranges = lstMasks->selectedRanges();
    const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
    // Needs either a selected row or a picked region that has pixels; 0xFFFFFF counts as no
    // region. The panel's colour goes to the canvas's current region with the slider's lightness.
    const bool picked = cvPaint->model.crtMask != 0xFFFFFFu && !cvPaint->model.RegionPixels().empty();
    if (row < 0 && !picked)
        return;
    const QString transfer = inputColor->GetHarmonieParameters();
    const QString name = inputColor->GetColorName(false);
    const int lightness = sldLightness->Value();
    // When the canvas declines the change, the list stays as it was.
    if (!cvPaint->model.ApplyColourToMask(*inputColor->getColor(), 1, name, transfer, lightness))
        return;
    // The row is found by the canvas's current key, not by the selection, so the texts land on the
    // region actually recoloured.
    const int keyRow = rowOfKey(cvPaint->model.crtMask);
    if (keyRow >= 0) {
        lstMasks->item(keyRow, 2)->setText(lightText(name, lightness));
        lstMasks->item(keyRow, 4)->setText(transfer);
        lstMasks->viewport()->update();
    }
}

void wndColourDesigner::sldLightness_Action(int)
{
    // A user's slider move recolours the current region with the new lightness. One move after a
    // bypassed setValue is swallowed, and the flag clears.
    if (byPassSlider) {
        byPassSlider = false;
        return;
    }
    ApplyColor();
}

void wndColourDesigner::zeroLight_Action()
{
    // Puts the slider and its label at 0; this method does not call ApplyColor.
    sldLightness->setValue(0);
    lblLightValue->setText(QStringLiteral("0"));
}

void wndColourDesigner::revertImage_Action()
{
    // Resets the canvas's picture and shows every row as Original again.
    cvPaint->model.Reset();
    for (int r = 0; r < lstMasks->rowCount(); ++r)
        lstMasks->item(r, 2)->setText(kOriginal);
    lstMasks->viewport()->update();
}
