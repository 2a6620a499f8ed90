#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class PictureButton;
class QLabel;
class QLineEdit;

// Asks for one line of text in a modal "Input" dialog with "Ok" and "Abbrechen".
// The answer is the field's text exactly as typed (also empty); Escape, "Abbrechen" and
// the close control all give no answer (std::nullopt), never an earlier answer.
class inputDialog : public QDialog {
    Q_OBJECT
public:
    inputDialog(const QString& label, const QString& text, QWidget* parent = nullptr);

    // The answer of the last dialog that closed: the text, or nullopt for cancel.
    // Every dialog clears it when it is shown.
    static std::optional<QString> inputValue;

    // Shows the dialog modally and returns its answer (also left in inputValue).
    std::optional<QString> ask();
    static std::optional<QString> Ask(const QString& label, const QString& text, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QLineEdit* m_value = nullptr;
    bool m_accepted = false;
};
