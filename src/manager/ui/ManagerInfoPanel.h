#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class barCanvas;
class iButton;
class InfoCanvas;
class QImage;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QWidget;
class wndGroupManager;

// The info panel of the colour-system manager, below the groups list: the info text and
// artwork of the selection (a system's info file, a group's description), the editor that
// replaces it while the text is edited, and the buttons that start and end an edit on the
// splitter bar above it. Pictures and text files dropped on it become the selected system's
// artwork or info text. It asks its window for the selection and tells it when it changed.
class ManagerInfoPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel's widgets in the window's content, below the splitter bar.
    ManagerInfoPanel(wndGroupManager& window, QWidget* content, barCanvas* bar);

    // Shows a text and picture (the selection's info).
    void Show(const QString& text, const QImage& artwork);
    bool isEditing() const;
    // The edit button beside the splitter bar, shown only while no edit runs.
    void ShowEditEdit(bool show);
    bool editButtonShown() const;
    // Places the panel below the bar's top edge, `height` pixels high (the bar included).
    void Place(int barTop, int height);
    // The state of a freshly opened window: edit buttons enabled and hidden.
    void Opened();

    void DoEditinfo();
    void UpdateInfo(const QString& text);
    void editOK_Action();
    void editCancel_Action();
    void cancelInfo_Action();
    QStringList ContextualMenuItems() const;
    void ContextualMenuAction(const QString& item);
    void DropFile(const QString& file);
    void takeArtwork(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The whole stored info file of the one selected system (empty when it has none).
    QString storedInfoText() const;
    // The selected system's library entry is valid.
    bool hasCurrentSystem() const;

    wndGroupManager& m_window;
    QWidget* m_content;
    barCanvas* m_bar;
    InfoCanvas* info = nullptr;
    QPlainTextEdit* editinfo = nullptr;
    iButton* editEdit = nullptr;
    iButton* editOK = nullptr;
    iButton* editCancel = nullptr;
    QPushButton* cancelInfo = nullptr;
    QShortcut* m_escape = nullptr;
};
