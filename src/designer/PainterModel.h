#pragma once
#include "designer/HistoryItem.h"
#include "designer/Recolour.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <vector>

// One region of the colours-used list of the printout: the colour's label and its RGB channels.
struct UsedColour {
    QRgb maskColor = 0;
    QString label;
    QRgb rgb = 0;
};

// The data and operations of the recolouring canvas, without the widget: the photograph, its mask,
// the grey copy, the recoloured picture, the current region, the per-region caches and the undo
// history. The canvas widget owns one and forwards the events below to its host window.
//
// The current region is kept as the list of its pixel indices (y * width + x) instead of a
// transparency picture: a recolouring then touches exactly the region's pixels.
class PainterModel {
public:
    struct Events {
        std::function<void(bool)> CanMask;
        std::function<void(bool)> CanRedo;
        std::function<void(bool)> CanUndo;
        std::function<void(QRgb)> NewMaskSelected;
        std::function<void(int32_t)> LastMaskLightness;
        // A record was made current again by undo or redo: the region's key colour, the colour's
        // name and transfer string and the lightness ("Original", "" and 0 for the photograph's own).
        std::function<void(QRgb, const QString&, const QString&, int32_t)> HistoryChange;
        // The recoloured picture changed and the view should redraw.
        std::function<void()> PictureChanged;
    };
    Events events;

    // Loads a photograph and its mask (cut or padded white to the photograph's size) and starts afresh.
    void Init(const QImage& picture, const QImage& mask);
    // Back to the photograph as loaded: every change and the whole history are dropped.
    void Reset();
    bool HasPicture() const { return !thePicture.isNull(); }

    // Makes the region under a photograph pixel current; True when the pixel belongs to a region.
    bool GetMaskFromPosition(int32_t x, int32_t y);
    // Makes the region of a key colour current (white or black: none).
    void GetMaskFromColor(QRgb key);
    // Clears the marked pixels; the current key colour stays.
    void InitWorkMask();
    const std::vector<uint32_t>& RegionPixels() const { return region; }

    // Records the change and recolours the current region. A region without pixels, or black
    // throughout, records and changes nothing; returns whether a change was recorded.
    bool ApplyColourToMask(const CompleteColor& colour, int32_t method, const QString& name,
                           const QString& parameters, int32_t lightness);
    void ApplyColourToMaskWithoutHistory(const CompleteColor& colour, int32_t method, int32_t lightness);
    void ApplyColourToMask_HSV_Light(QRgb colour, int32_t lightness);
    void ApplyColourToMask_HSV_Dark(QRgb colour, int32_t lightness);

    // Takes back the last change (whatever region it touched) and shows that region's previous state.
    void Undo();
    void Redo();
    bool IsFirstTime() const;
    bool CanUndoNow() const;
    bool CanRedoNow() const { return !redoHistory.isEmpty(); }

    // The recoloured picture at the photograph's size.
    QImage GetSavePicture() const { return workPicture.copy(); }
    const QImage& WorkPicture() const { return workPicture; }
    // The colours-used list: per region with a change showing, its last applied colour.
    QString GetDaColaFoDaPrint();
    QList<UsedColour> UsedColours() const;

    // The picture rebuilt from the history alone: each region with its last recorded colour. The view
    // must always equal it.
    QImage RebuildFromHistory() const;

    QImage thePicture;
    QImage theMask;
    QImage greyMask;
    QImage workPicture;
    QList<HistoryItem> undoHistory;
    QList<HistoryItem> redoHistory;
    int32_t crtSelX = 0;
    int32_t crtSelY = 0;
    QRgb crtMask = 0;
    bool isSaved = false;
    QHash<QRgb, QString> DaColorsToPrint;
    QHash<QRgb, int32_t> maskLightness;
    QHash<QRgb, double> avgLights;

private:
    void markRegion(QRgb key);
    std::vector<uint32_t> pixelsOf(QRgb key) const;
    void writeRegion(const std::vector<uint32_t>& pixels, const std::array<QRgb, 256>& byGrey);
    void RestoreFromColor(QRgb key);
    // The current region's mean grey value (0..1), computed on first use and kept per key colour.
    double regionMean();
    void changed() const;
    void raise(const std::function<void(bool)>& event, bool value) const
    {
        if (event)
            event(value);
    }

    std::vector<uint32_t> region;
};
