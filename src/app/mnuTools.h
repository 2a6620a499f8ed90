#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// The application's menus: the Tools menu (one item per tool, the display profile setup, the
// colour-system manager, About and Quit) and the Help menu. One instance, created on first
// use. The very same menu objects are appended to the tool windows' menu bars, so the items
// and their handlers are the application's wherever they show.
class mnuTools : public QObject {
    Q_OBJECT
public:
    static mnuTools* Get();

    QMenu* ToolsMenu() const { return m_tools; }
    QMenu* GeneralHelpMenu() const { return m_help; }
    QAction* thisHelp() const { return m_thisHelp; }
    QAction* ToolsHelpMenu() const { return m_helpItem; }
    QAction* ToolsCalibration() const { return m_calibration; }
    QAction* ToolsSysManager() const { return m_sysManager; }
    QAction* ToolsAbout() const { return m_about; }
    QAction* FileQuit() const { return m_quit; }

    // Member index of the indexed tool items, or null.
    QAction* CurrentTools(int index) const;
    int CurrentToolsCount() const { return int(m_current.size()); }
    // Adds the next member of the indexed tool items after the last one ("Tools", no shortcut).
    QAction* AddCurrentTools();

    // Finds an item of the two menus by its name (the accessors above); null when absent.
    QAction* Item(const QString& name) const;

signals:
    // A member of the indexed tool items was chosen.
    void CurrentToolsChosen(int index);

private:
    mnuTools();
    ~mnuTools() override;
    QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut);
    QMenu* m_tools = nullptr;
    QMenu* m_help = nullptr;
    QList<QPointer<QAction>> m_current;
    QAction* m_thisHelp = nullptr;
    QAction* m_helpItem = nullptr;
    QAction* m_calibration = nullptr;
    QAction* m_sysManager = nullptr;
    QAction* m_about = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_firstSeparator = nullptr;
};

// The Edit menu bar that the colour-system manager enables from its info text field.
class mnuEdit : public QObject {
    Q_OBJECT
public:
    static mnuEdit* Get();
    QMenu* myEditMenu() const { return m_edit; }
    void setEnabled(bool on);

private:
    mnuEdit();
    QMenu* m_edit = nullptr;
};
