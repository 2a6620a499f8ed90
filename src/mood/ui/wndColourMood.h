#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"

#include <array>
#include <functional>
#include <vector>

class barCanvas;
class ColorInputPanel;
class DeviviViriSet;
class iButton;
class moodCanvas;
class xcvaEditField;
class QListWidget;

// The "Farbstimmung" tool window: colours picked in the colour input panel are collected in
// the combinations of a colour mood set; the current combination is drawn as one of six
// mood drawings, optionally animated. Sets are started, opened and saved as ".nvms" files in
// "Colour Mood Sets"; the current combination goes out as a PDF report or as a colour system
// of the library.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing asks
// before unsaved changes are lost, and releases the window.
class wndColourMood : public SingleToolWindow<wndColourMood> {
    Q_OBJECT
public:
    ~wndColourMood() override;

    // The answers of the save question.
    enum class SaveAnswer { Save, DontSave, Cancel };
    // The save question ("Speichern" the default); tests replace it.
    static std::function<SaveAnswer()>& AskToSave();

    // True while the set has no unsaved changes.
    bool isSaved = true;
    // True after the user cancelled the save question while the program was quitting.
    bool quitCanceled = false;

    DeviviViriSet* Set() const { return currentSet; }
    moodCanvas* Canvas() const { return colorMood; }
    QWidget* Content() const { return content; }

    void NewSet();
    void OpenSet();
    void SaveSet();
    // The save question; True when the caller may go on and drop or replace the set.
    bool CheckSaved();

    void inputColor_DoubleClicked();
    void inputColor_ColorChanged(CompleteColor* colour, const QString& description);
    void colorsList_Change();
    void colorsList_DragReorderRows(int from, int to);
    void colorsList_DoubleClick();
    void combinationsList_Change();
    void combinationsList_DoubleClick();
    void combinationsList_CellTextChange(int row, const QString& text);
    // Ends the renaming of a combination: the cell is a normal one again.
    void combinationsList_EndRename();
    void commands_Action(int index);
    void removecolor_Action();
    void removeall_Action();
    void setName_TextChange();
    void moodviews_Action(int index);
    void moodviews_Pressed(int index);
    void colorMood_EnableAnimation(bool enable);
    void colorMood_AnimationStarted();
    void colorMood_AnimationStopped();
    void currentSet_Changed(bool modified);

    bool _VMExportCombination_Action();
    bool _VMPDFSaveMenu_Action();

    // Selects a row of the combination list and runs its change handling once, also when
    // the row is already the selected one (which shows that combination afresh).
    void SelectCombination(int row);

protected:
    bool MayClose() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleToolWindow<wndColourMood>;
    wndColourMood();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void BindMenu();
    void ShowCombinations();
    void ShowCurrentCombination();
    void PDFReport();
    void LayoutControls();

    struct Anchored {
        QWidget* w;
        QRect at;   // geometry at the creation size 1024 x 584
        bool left, top, right, bottom;
    };
    std::vector<Anchored> anchored;
    QWidget* content = nullptr;
    DeviviViriSet* currentSet = nullptr;
    ColorInputPanel* inputColor = nullptr;
    moodCanvas* colorMood = nullptr;
    QListWidget* colorsList = nullptr;
    QListWidget* combinationsList = nullptr;
    xcvaEditField* setName = nullptr;
    iButton* removecolor = nullptr;
    iButton* removeall = nullptr;
    std::array<iButton*, 6> commands{};
    std::array<iButton*, 7> moodviews{};
    std::vector<barCanvas*> bars;
    bool showingCombination = false;
    bool renaming = false;
};
