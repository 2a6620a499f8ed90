#include "space3d/ui/wnd3DColourSpace.h"
#include "controls/EmptyListNote.h"
#include "controls/iButton.h"
#include "colour/EasyColor.h"
#include "controls/pick/registeredListBox.h"
#include "space3d/Current3DAttributes.h"
#include "systems/BcsFile.h"
#include "systems/SystemInfoFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>

// The list reload: the library changed under the window, and the system shown is kept, read
// again or given up.

void wnd3DColourSpace::LibraryChanged(const QStringList& changedFiles)
{
    if (!pmSystems)
        return;
    // The range and harmony links are kept by system file: a refill leaves them as they are.
    // The first system of an empty library is shown as on opening.
    if (CSFiles::FollowLibraryChange(pmSystems, CSFiles::SystemFileOf(pmSystems, loadedSystem), changedFiles,
                                     loadedSystem, [this] { reloadColours(); }, [this] { pmSystems->setCurrentIndex(0); }))
        return;
    // The system shown went: no system, no colours, nothing to fly to.
    loadedSystem = -1;
    scene.ActiveRange.clear();
    scene.ShowRange(false);
    scene.RangeDisplayed = false;
    btnFlyTo->Disable();
    showhides[2]->Disable();
    lstColors->SetColourRows({});
    scene.LoadSystemFile(QString(), QString());
    EmptyListNote::Set(lstColors, pmSystems->count() == 0 ? EmptyListNote::NoSystemsText()
                                                          : EmptyListNote::NoColoursText());
    iSysInfo->Disable();
}

void wnd3DColourSpace::reloadColours()
{
    const QString file = SystemFile();
    std::vector<BcsFile::Record> records;
    BcsFile::ReadFile(file, records);
    const int count = int(records.size());
    scene.LoadSystemFile(pmSystems->currentText(), file);
    QVector<int> range;
    for (int r : std::as_const(scene.ActiveRange))
        if (r < count)
            range << r;
    scene.ActiveRange = range;
    if (!scene.ColorsDisplayed)
        scene.ShowColours(false);
    else if (scene.RangeDisplayed)
        scene.ShowRange(true);
    const SystemInfoFiles::Paths info = SystemInfoFiles::For(file);
    iPath = info.text;
    pPath = info.picture;
    iSysInfo->setiEnabled(iPath != SystemInfoFiles::NoInfo);
    // The chosen colour stays chosen by its name where the new colours have it: no one chose it,
    // so nothing a click does happens (the harmonies stay on); the scene selects it among the
    // new objects and the values show its new colour. Where it went, nothing is selected and
    // the values stay those of the colour that was chosen.
    const int row = lstColors->ReloadColourRows(registeredListBox::RowsOf(std::move(records)));
    scene.SelectRow(row, false);
    if (row >= 0) {
        const EasyColor colour = lstColors->RowColour(row);
        lstColors_SelectedColor(&colour);
    } else {
        btnFlyTo->Disable();
        scene.canShowInfo = false;
    }
    lstColors->viewport()->update();
}
