#pragma once
#include "designer/PainterModel.h"

#include <QImage>
#include <QWidget>

// The recolouring canvas: shows the recoloured photograph fitted into the control (never
// enlarged), centred on the designer's background colour; a click on the picture picks the
// region under it; the context menu changes the background colour. The data and the recolouring
// are the PainterModel's; its events come out as the signals below.
class cvPainter : public QWidget {
    Q_OBJECT
public:
    explicit cvPainter(QWidget* parent = nullptr);

    PainterModel model;

    void Init(const QImage& picture, const QImage& mask);
    void Reset() { model.Reset(); }
    // Fits the picture to the control's size: pw x ph at (pX, pY).
    void Resize();
    void Update();
    QImage GetSavePicture() const { return model.GetSavePicture(); }
    bool MouseIsInThePictureArea(int x, int y) const { return x >= pX && x < pX1 && y >= pY && y < pY1; }
    // A click at a control position, as the mouse press does.
    void ClickAt(QPoint position);
    const QImage& BigPicture() const { return bigPicture; }
    QRect PictureRect() const { return QRect(pX, pY, pw, ph); }

    // The colour dialog of the context menu; tests replace it.
    static std::function<QColor(const QColor& initial, QWidget* parent)> ChooseBackground;

signals:
    void CanMask(bool enabled);
    void CanRedo(bool enabled);
    void CanUndo(bool enabled);
    void NewMaskSelected(QRgb key);
    void LastMaskLightness(int value);
    void HistoryChange(QRgb key, const QString& name, const QString& parameters, int lightness);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void GetTheBigPicture();
    QImage showPicture;
    QImage bigPicture;
    int pw = 0, ph = 0, pX = 0, pY = 0, pX1 = 0, pY1 = 0;
};
