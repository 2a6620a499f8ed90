#pragma once
#include <QLineEdit>
#include <functional>

// An edit field that carries out Ctrl+A (select all), Ctrl+C (copy), Ctrl+X (cut)
// and Ctrl+V (paste) itself and swallows every other key pressed with Ctrl. Keys
// without Ctrl go to the host's KeyDown handler first; True consumes the key.
class xcvaEditField : public QLineEdit {
    Q_OBJECT
public:
    explicit xcvaEditField(QWidget* parent = nullptr);

    // The host's answer for a key without Ctrl (unset counts as False).
    std::function<bool(const QString& key)> KeyDownHandler;

    // True when the key is consumed.
    bool Event_KeyDown(QKeyEvent* e);

signals:
    void KeyDown(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
