#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

// The colour chip the copy buttons put on the clipboard (input panel, values window,
// nearest colours): a 200 x 100 picture of the colour with an optional name line on a
// white plate at the top and up to three value lines on a white plate at the bottom.
namespace ColourChip {

inline constexpr int Width = 200;
inline constexpr int Height = 100;

// The chip's text font: the program font at 10 pixels.
QFont Font();

// name: drawn at the top when given (an empty name still gets its plate). lines: the
// value lines at the bottom, at most three (more are not drawn).
QImage Build(const QColor& colour, const std::optional<QString>& name, const QStringList& lines = {});

// The same over a backdrop the caller paints into the whole chip (Width x Height).
QImage Build(const std::function<void(QPainter&)>& backdrop, const std::optional<QString>& name,
             const QStringList& lines = {});

}
