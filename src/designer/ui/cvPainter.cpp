/*
 * Draws the model's working picture scaled into the widget and turns clicks into region picks.
 * Init and resize events call Resize, which places the picture and then calls Update. Update
 * redraws it onto a fresh buffer filled with the background colour, and paintEvent only copies
 * that buffer. The model reports changes through callbacks set in the constructor, which re-emit
 * them as signals.
 */
#include "designer/ui/cvPainter.h"
#include "designer/DesignerGlobals.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

// Returns an invalid colour when the dialog is cancelled, which contextMenuEvent treats as no
// change.
std::function<QColor(const QColor&, QWidget*)> cvPainter::ChooseBackground = [](const QColor& initial, QWidget* parent) {
    return QColorDialog::getColor(initial, parent, QStringLiteral("Hintergrundfarbe wählen"));
};

cvPainter::cvPainter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cvPaint"));
    setMouseTracking(true);
    model.events.CanMask = [this](bool b) { emit CanMask(b); };
    model.events.CanRedo = [this](bool b) { emit CanRedo(b); };
    model.events.CanUndo = [this](bool b) { emit CanUndo(b); };
    model.events.NewMaskSelected = [this](QRgb c) { emit NewMaskSelected(c); };
    model.events.LastMaskLightness = [this](int v) { emit LastMaskLightness(v); };
    model.events.HistoryChange = [this](QRgb key, const QString& name, const QString& params, int l) {
        emit HistoryChange(key, name, params, l);
    };
    // Only redraws at the last computed geometry; a picture of a new size is placed correctly only
    // after Resize.
    model.events.PictureChanged = [this] { Update(); };
}

void cvPainter::Init(const QImage& picture, const QImage& mask)
{
    model.Init(picture, mask);
    Resize();
}

void cvPainter::GetTheBigPicture()
{
    // On a 2x screen a 400 x 300 widget gets an 800 x 600 buffer that still paints at 400 x 300; a
    // zero-sized widget still gets a buffer of at least 1 x 1.
    const qreal dpr = devicePixelRatioF();
    bigPicture = QImage(QSize(std::max(1, width()), std::max(1, height())) * dpr, QImage::Format_RGB32);
    bigPicture.setDevicePixelRatio(dpr);
    bigPicture.fill(DesignerGlobals::PaintBackgroundColor());
}

void cvPainter::Resize()
{
    const QImage& work = model.WorkPicture();
    // Without a picture the area shrinks to nothing, so no click falls inside it and Update draws
    // only the background.
    if (work.isNull()) {
        pw = ph = pX = pY = pX1 = pY1 = 0;
        Update();
        return;
    }
    const double W = work.width(), H = work.height();
    const double cw = width(), ch = height();
    // Proportions kept, never enlarged unless only one side would grow (then the other fills,
    // which may stretch the picture by a pixel).
    if (W < H) {
        // A picture taller than wide fills the height first: 600 x 800 in a 500 x 400 control
        // gives 300 x 400. If that is too wide, the width fills instead.
        pw = static_cast<int>((ch / H) * W);
        ph = static_cast<int>(ch);
        if (cw < pw) {
            ph = static_cast<int>((cw / W) * H);
            pw = static_cast<int>(cw);
        }
    } else {
        pw = static_cast<int>(cw);
        ph = static_cast<int>((cw / W) * H);
        if (ch < ph) {
            ph = static_cast<int>(ch);
            pw = static_cast<int>((ch / H) * W);
        }
    }
    // Both sides growing means enlargement: 600 x 800 in a 1000 x 1000 control computes 750 x 1000
    // and is shown at 600 x 800.
    if (W < pw && H < ph) {
        pw = static_cast<int>(W);
        ph = static_cast<int>(H);
    }
    // At least one pixel each, so the scaling in Update and the divisions in ClickAt never see
    // zero.
    pw = std::max(1, pw);
    ph = std::max(1, ph);
    // Truncation puts an odd leftover pixel on the right and bottom.
    pX = static_cast<int>((cw - pw) / 2);
    pY = static_cast<int>((ch - ph) / 2);
    pX1 = pX + pw;
    pY1 = pY + ph;
    Update();
}

void cvPainter::Update()
{
    GetTheBigPicture();
    const QImage& work = model.WorkPicture();
    if (!work.isNull() && pw > 0 && ph > 0) {
        const qreal dpr = bigPicture.devicePixelRatio();
        // The aspect ratio is ignored because pw x ph already keeps the proportions to within a
        // pixel.
        showPicture = work.scaled(QSize(pw, ph) * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        showPicture.setDevicePixelRatio(dpr);
        QPainter p(&bigPicture);
        p.drawImage(QPoint(pX, pY), showPicture);
    }
    update();
}

void cvPainter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (bigPicture.isNull())
        p.fillRect(rect(), DesignerGlobals::PaintBackgroundColor());
    else
        p.drawImage(QPoint(0, 0), bigPicture);
}

void cvPainter::resizeEvent(QResizeEvent*)
{
    Resize();
}

void cvPainter::ClickAt(QPoint position)
{
    if (!model.HasPicture())
        return;
    if (!MouseIsInThePictureArea(position.x(), position.y())) {
        // A click beside the picture clears the work mask, sets the current mask to white and
        // disables masking.
        model.InitWorkMask();
        model.crtMask = 0xFFFFFFu;
        emit CanMask(false);
        return;
    }
    // Scales the offset from the picture's corner by picture width over shown width; the 64-bit
    // product avoids int overflow. Example: 600-wide picture shown 300 wide, click 150 in gives x
    // = 300.
    const int x = static_cast<int>(static_cast<double>(static_cast<int64_t>(position.x() - pX) * model.thePicture.width()) / pw);
    const int y = static_cast<int>(static_cast<double>(static_cast<int64_t>(position.y() - pY) * model.thePicture.height()) / ph);
    model.crtSelX = x;
    model.crtSelY = y;
    const bool found = model.GetMaskFromPosition(x, y);
    emit CanMask(found);
    if (found) {
        emit NewMaskSelected(model.crtMask);
        // Sends 0 when no lightness has been stored for the picked mask.
        emit LastMaskLightness(model.maskLightness.value(model.crtMask, 0));
    }
}

void cvPainter::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        ClickAt(e->position().toPoint());
}

void cvPainter::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* change = menu.addAction(QStringLiteral("Hintergrundfarbe ändern..."));
    // Dismissing the menu changes nothing.
    if (menu.exec(e->globalPos()) != change)
        return;
    const QColor chosen = ChooseBackground(DesignerGlobals::PaintBackgroundColor(), this);
    if (!chosen.isValid())
        return;
    DesignerGlobals::SetPaintBackgroundColor(chosen);
    // Shown at once rather than at the next resize.
    Update();
}
