#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

class QPlainTextEdit;

// Shows a colour system's info text (its German section) beside its 128 x 128 picture.
// One instance: Get() creates it on first reference; it is dropped when it closes.
class wndSystemInfo : public QDialog {
    Q_OBJECT
public:
    static wndSystemInfo* Get();
    static wndSystemInfo* Existing();

    // Title "<name> • Info"; the German section of the text (or the whole text without
    // markers), trimmed; the picture cut at 128 x 128, not scaled.
    void Init(const QString& text, const QImage& picture, const QString& name);

    // The part of an info text the window shows.
    static QString GermanSection(const QString& text);

    QImage theSysPic;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    wndSystemInfo();
    QPlainTextEdit* m_info = nullptr;
    QWidget* m_pic = nullptr;
};
