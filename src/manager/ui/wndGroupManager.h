#pragma once
#include "manager/ui/ManagerInfoPanel.h"
#include "platform/shell/ToolWindow.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class barCanvas;
class customcursor;
class iButton;
class ManagerList;
class QMimeData;
class QTimer;

// The colour-system manager: the library and its groups on the left (glist), the systems of
// the chosen group on the right (slist), the info text and artwork of the selection below the
// groups, and the commands in the status bar and the menu bar mnuSysManager.
//
// The window drives the library of GroupsManager and computes nothing of its own. While it is
// open it is the only working window: its opening closes every other window but the palette;
// its closing saves groups.xml, rescans the installed systems and shows the palette again.
// One instance: Get() builds and opens it; closing releases it.
class wndGroupManager : public SingleToolWindow<wndGroupManager> {
    Q_OBJECT
public:
    ~wndGroupManager() override;

    // Library position of the current system, -1 for none.
    int crtelementindex = -1;
    // The groups-list row under the pointer during the last drag.
    int dragrow = 0;
    QImage dragbar;
    // Display type of the selected systems; "all" with none selected.
    QString selectionType = QStringLiteral("all");
    bool tryshiftselection = false;
    // Entry last chosen in the conversion button's menu: 0 a text file, 1 a folder.
    int conversionMenu = 0;

    // False when the library folder could not be formed or another window refused to close:
    // the window then never shows and its closing writes nothing.
    bool isOpen() const { return !m_openFailed; }

    // Reloads groups.xml, rebuilds the groups list and selects the library.
    void RefreshMainLibrary();
    // The library changed outside the window's own commands: the lists are filled again from
    // it, keeping the chosen group by name and the chosen systems by their files' names (which
    // switching them off or on elsewhere keeps).
    void ShowLibraryAgain();

    // ---- groups list -------------------------------------------------------------------
    // Selects a row from code (the selection change runs even when the row is selected already).
    void SelectGroupRow(int row);
    int GroupRow() const;
    void glist_Change();
    bool glist_CellClick(int row, int column, Qt::KeyboardModifiers mods = {});
    void glist_DoubleClick();
    void glist_CellAction(int row);
    void NewGroup(const QString& grouptype, const QString& indexes);
    void DeleteGroup();
    void GroupSelection();
    void Enabledisablegroup(bool activate);
    int GetGroupState() const;
    void SetGroupState();
    void RenameGroupRow(int row);

    // ---- systems list ------------------------------------------------------------------
    // Sorts by a column of the systems list; a second sort by the same column reverses.
    void SortSystems(int column, Qt::SortOrder order);
    bool slist_CellClick(int row, int column, Qt::KeyboardModifiers mods);
    void slist_Change();
    void slist_CellAction(int row, int column);
    void slist_DoubleClick();
    // Adds dropped .bcs files to the library (other files are skipped).
    void slist_DropFiles(const QStringList& files);
    void RemoveSelection();
    // Library positions of the selected rows, in row order.
    std::vector<int> SelectedPositions() const;

    // ---- info panel (ManagerInfoPanel) -------------------------------------------------
    void DoEditinfo() { infoPanel->DoEditinfo(); }
    void UpdateInfo(const QString& text) { infoPanel->UpdateInfo(text); }
    void editOK_Action() { infoPanel->editOK_Action(); }
    void editCancel_Action() { infoPanel->editCancel_Action(); }
    void cancelInfo_Action() { infoPanel->cancelInfo_Action(); }
    // The context menu's items for the current selection (empty: no menu).
    QStringList info_ContextualMenuItems() const { return infoPanel->ContextualMenuItems(); }
    void info_ContextualMenuAction(const QString& item) { infoPanel->ContextualMenuAction(item); }
    // A file dropped on the panel: a picture becomes the artwork, a text the info text.
    void info_DropFile(const QString& file) { infoPanel->DropFile(file); }
    // Makes a picture file the selected system's artwork, or says why it cannot.
    void takeArtwork(const QString& file) { infoPanel->takeArtwork(file); }
    void cvInfo_ResizeAll();

    // ---- commands ----------------------------------------------------------------------
    void DoConversion(int kind);
    void convertionButton_MenuChanged(const QString& text, int index);
    void ImportBCS();
    void Event_EnableMenuItems();

    // ---- dragging systems into groups ----------------------------------------------------
    // The drag's data for the selected systems (null without a selection).
    QMimeData* BuildDragData();
    void dragtimer_Action();
    // Feedback over the groups list at a point of its viewport; true when a drop there acts.
    bool glist_DragOver(QPoint pos, const QMimeData* data);
    void glist_DragExit();
    void glist_DropObject(QPoint pos, const QMimeData* data);
    static QString DragMimeType();

protected:
    void Opened();
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

public:
    void setVisible(bool visible) override;

private:
    friend class SingleToolWindow<wndGroupManager>;
    friend class ManagerInfoPanel;
    wndGroupManager();
    void buildControls();
    void AddMenuHandlers();
    bool closeOtherWindows();
    void showGroups();
    void layoutControls();
    void showSystemsInfo();
    void selectSystemRowsAgain();
    int libraryPositionOfRow(int row) const;
    // Each row of the systems list named as the popups name its system now: a system switched
    // off or on moves the names of the systems that share its name ("Name (2)").
    void showNamesAgain();
    void afterLibraryChange();
    // After a group command changed the groups in memory: the library keeps and announces the
    // edit; the window shows its outcome itself.
    void groupsEdited();
    bool acceptDrag(const QMimeData* data, std::vector<int>* positions) const;

    QWidget* content = nullptr;
    ManagerList* glist = nullptr;
    ManagerList* slist = nullptr;
    barCanvas* cvInfo = nullptr;
    ManagerInfoPanel* infoPanel = nullptr;
    QWidget* cvstatus = nullptr;
    iButton* addgroup = nullptr;
    iButton* removegroup = nullptr;
    iButton* addsystem = nullptr;
    iButton* removesystem = nullptr;
    iButton* addbcs = nullptr;
    iButton* convertionButton = nullptr;
    iButton* exitManager = nullptr;
    customcursor* cvdrag = nullptr;
    QWidget* cvdragbar = nullptr;
    QTimer* dragtimer = nullptr;

    bool m_openFailed = false;
    bool m_inGroupChange = false;
    int m_renameRow = -1;
    // Distance of the info bar's top from the content's bottom edge, which it keeps.
    int m_barGap = 124;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    quint64 m_dragSerial = 0;
    bool m_busy = false;
    // Inside one of the window's own commands, which show their outcome themselves; a library
    // announcement heard meanwhile only sets m_heardChange, and at the command's end the rows
    // take the names the library gives their systems now.
    int m_ownCommand = 0;
    bool m_heardChange = false;
    struct OwnCommand {
        explicit OwnCommand(wndGroupManager* w) : w(w) { ++w->m_ownCommand; }
        ~OwnCommand()
        {
            if (--w->m_ownCommand == 0 && std::exchange(w->m_heardChange, false))
                w->showNamesAgain();
        }
        wndGroupManager* w;
    };
};
