#include "inputpanel/ColorInputPanel_p.h"

#include "colour/StartColour.h"
#include "controls/ClipboardNotice.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/wndFullScreen.h"
#include "systems/CSFiles.h"
#include "systems/SystemsLibrary.h"
#include "controls/ControlPaint.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHideEvent>
#include <QLineEdit>
#include <QPainterPath>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

using namespace InputPanelParts;

namespace InputPanelParts {

QFont systemFont(int pixels, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void styleLabel(QLabel* l, bool bold, const QColor* colour)
{
    // A label that shows the weight already keeps the font it has (mostly the panel's).
    if (l->font().bold() != bold) {
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
    }
    if (colour)
        ControlPaint::SetTextColour(l, *colour);
}

QString joined(const std::vector<doubleEditField*>& fields, const QString& sep)
{
    QStringList parts;
    for (auto* f : fields)
        parts << f->text();
    return parts.join(sep);
}

bool caseLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}

ColorInputPanel::ColorInputPanel(QWidget* parent)
    : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every text of the panel is in the program font at 10 pixels: set once here, before the
    // controls exist, each control takes it as it is made, instead of a font of its own that Qt
    // resolves and hands on to the control's parts one control at a time.
    setFont(systemFont(10));
    createControls();
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
}

ColorInputPanel::~ColorInputPanel()
{
    if (keys)
        keys->stop();
}

void ColorInputPanel::open()
{
    if (opened)
        return;
    opened = true;
    byPassChange = false;
    theColor = CompleteColor();
    byPass = -1;
    copymsg->move(copymsg->x(), height());
    listColorIndex = -1;
    colorType = TransferKind::Lab;
    fillSystemsPopup();
    watchWindow();
    // The sections are laid out once here: an embedding need not report a size change.
    SetActivePanel(activePanel);
    const bool hostSetsColour = OpenHandler ? OpenHandler() : false;
    if (!hostSetsColour) {
        currentItem = StartColour::StartWindowColor();
        SetStartColor();
    }
    // Where the opening wrote no colour, the fields show their first texts: the panel's colour
    // is the one they show, told to no one (the host sets its own, or the user changes it).
    const bool noColourWritten = efLab[0]->text().isEmpty();
    fillEmptyFields();
    if (noColourWritten) {
        theColor.SetTo(ColorSetKind::Lab, efLab[0]->doubleValue(), efLab[1]->doubleValue(), efLab[2]->doubleValue(),
                       groupDescription(2));
        nameByGroup(2);
    }
    isEASYMATCHING = false;
}

void ColorInputPanel::watchWindow()
{
    QWidget* w = window();
    if (w == watchedWindow)
        return;
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    watchedWindow = w;
    if (w && w != this)
        w->installEventFilter(this);
}

void ColorInputPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && opened)
        watchWindow();
    QWidget::changeEvent(event);
}

// A hidden panel does not read the screen; its pipette goes on when it shows again.
void ColorInputPanel::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && tmrCatcher->isActive()) {
        tmrCatcher->stop();
        keys->stop();
    }
    QWidget::hideEvent(event);
}

void ColorInputPanel::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && opened && activePanel == 2 && !tmrCatcher->isActive()) {
        tmrCatcher->start();
        keys->start();
    }
    QWidget::showEvent(event);
}

void ColorInputPanel::Event_Activate()
{
    if (!CSFiles::ColourSystems() || !pmSystems)
        return;
    // Refill when the registered names differ, not only their number: a system
    // removed and another added must not leave a stale name in the popup.
    QStringList names = CSFiles::ColourSystems()->keys();
    std::sort(names.begin(), names.end(), caseLess);
    QStringList shown;
    for (int i = 0; i < pmSystems->count(); ++i)
        shown << pmSystems->itemText(i);
    if (names != shown)
        LibraryChanged();
}

void ColorInputPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x7F, 0x7F, 0x7F));
    if (drawBorder)
        p.drawLine(width() - 1, 0, width() - 1, height());
    if (drawLeftBorder)
        p.drawLine(0, 0, 0, height());
}

void ColorInputPanel::resizeEvent(QResizeEvent*)
{
    if (opened)
        SetActivePanel(activePanel);
    else
        placeBottomBar();
}

bool ColorInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // Undo and redo belong to the window, whatever field of the panel has the focus: the
        // field does not claim the keys, so the window's menu shortcut runs. Where the window
        // has no such shortcut the key still reaches the field, which undoes its own typing.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    if (watched == watchedWindow && event->type() == QEvent::WindowActivate && opened) {
        Event_Activate();
        return false;
    }
    if (watched == cvGetColor && event->type() == QEvent::Paint) {
        if (!cPic.isNull()) {
            QPainter p(cvGetColor);
            p.drawImage(0, 0, cPic);
        }
        return true;
    }
    if (watched == tChip && event->type() == QEvent::ContextMenu) {
        tChip_ConstructContextualMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if ((watched == pmSystems || watched == lstColors) && event->type() == QEvent::FocusIn) {
        BoldValuesDescription(-1);
        return false;
    }
    if (auto* field = qobject_cast<doubleEditField*>(watched)) {
        // Focus that only comes back with the window (or after a menu) is no entry into the group.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !switchingPanel)
                fieldGotFocus(fieldGroup(field));
        }
        else if (event->type() == QEvent::MouseButtonPress)
            BoldValuesDescription(fieldGroup(field), false);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void ColorInputPanel::setIsSENDER(bool value)
{
    mIssender = value;
    if (value)
        createSendButtons();
    if (sendColorTo[0])
        for (iButton* b : sendColorTo)
            if (b->isVisible() != value)
                b->setVisible(value);
}

void ColorInputPanel::SetAsMoodPanel()
{
    isMoodPanel = true;
    iSysInfo->borderRight = true;
    iSysInfo->update();
    SetActivePanel(activePanel);
}

void ColorInputPanel::tFullscreen_Action()
{
    wndFullScreen* view = wndFullScreen::Get();
    if (!view)
        return;
    view->caller = window();
    view->SetSize(240, 2, false);
    view->UpdateTo(theColor.LabString(), theColor.getRGBColor());
    view->show();
}
