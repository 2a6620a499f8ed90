#pragma once
#include <QFont>
#include <QString>

class QPainter;

// Text layout shared by the message box and the question box: the first line is a black
// headline, the rest a dark blue-grey body, both wrapped at the message area's width - 5.
struct MessageLayout {
    QString headline;     // empty when the message starts with an empty line
    QString body;         // empty when there is only a headline
    int H1 = 0;           // height of the wrapped headline with its trailing line end
    int H2 = 0;           // height of the wrapped body with its trailing line end
    int B = 0;            // bottom of the text block
    int messageHeight = 0;  // B - 9

    static constexpr int kHeadlineSize = 10;
    static QFont HeadlineFont();
    static QFont BodyFont(int pixelSize);

    // Splits and measures a message for a message area of the given width.
    static MessageLayout Compute(const QString& message, int areaWidth, int bodySize);
    // Draws the texts into an area of the given width.
    void Draw(QPainter& p, int areaWidth, int bodySize) const;
};
