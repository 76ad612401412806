#include "grid/view/VexColumnGrid.h"
#include "grid/view/VexColumnGridIO.h"
#include "platform/rtl/IniFiles.h"

#include <algorithm>
#include <vector>

// ---- Column order in an INI file

void TVexColumnGrid::SaveColPositions()
{
    if (ColumnSize()->Location() != clIniFile) return TZozIvorovOdor::SaveColPositions();
    if (ColumnSize()->Key().empty() || ColumnSize()->Section().empty()) return;
    SaveColumnPositions(ColumnSize()->Key(), ColumnSize()->Section());
}

void TVexColumnGrid::LoadColPositions()
{
    if (ColumnSize()->Location() != clIniFile) return TZozIvorovOdor::LoadColPositions();
    if (ColumnSize()->Key().empty() || ColumnSize()->Section().empty()) return;
    LoadColumnPositions(ColumnSize()->Key(), ColumnSize()->Section());
}

void TVexColumnGrid::SaveColumnPositions(const std::string& Key, const std::string& Section)
{
    TMemIniFile ini(Key);
    const std::vector<int> refs = FColumnCollection->ReferencePositions();
    for (size_t i = 0; i < refs.size(); ++i) ini.WriteInteger(Section, "CP" + std::to_string(i), refs[i]);
    ini.UpdateFile();
}

void TVexColumnGrid::LoadColumnPositions(const std::string& Key, const std::string& Section)
{
    const int n = FColumnCollection->Count();
    std::vector<int> saved(n);
    {
        const TMemIniFile ini(Key);
        for (int i = 0; i < n; ++i) saved[i] = ini.ReadInteger(Section, "CP" + std::to_string(i), -1);
    }
    // Every key read before anything moves: a missing key, a position outside the columns or one named twice
    // leaves the grid as it is.
    if (!IsPermutation(saved) || n != AllColCount()) return;
    // The item that stands at reference position r, before anything moves.
    const std::vector<int> refs = FColumnCollection->ReferencePositions();
    std::vector<TGridColumnItem*> byReference(n);
    for (int i = 0; i < n; ++i) byReference[refs[i]] = FColumnCollection->Items(i);
    WithHiddenColumnsShown([&] {
        ResetColumnOrder();
        for (int j = 0; j < n; ++j) byReference[saved[j]]->FDefIdx = j;
        FColumnCollection->ResetOrganization();
        // The reference positions are the file's again, so a later save writes the same keys.
        for (int i = 0; i < n; ++i) FColumnCollection->Items(i)->FDefIdx = saved[i];
    });
}

// ---- The column collection in a stream

namespace {

// Every item a copy of the other collection's, the settings Assign leaves alone included: what a stream holds
// comes back whole.
void CopyColumns(TGridColumnCollection& to, const TGridColumnCollection& from)
{
    to.Assign(&from);
    for (int i = 0; i < to.Count(); ++i) to.Items(i)->AssignAll(from.Items(i));
}

}  // namespace

void TVexColumnGrid::SaveColumnsToStream(TStream& st)
{
    TVexColumnGridIO io(this);
    CopyColumns(*io.Items(), *FColumnCollection);
    io.WriteComponent(st);
}

void TVexColumnGrid::LoadColumnsFromStream(TStream& st)
{
    TVexColumnGridIO io(this);
    io.ReadComponent(st);
    const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
    // The widths the stream holds become the columns' widths, as the items' widths read from the grid.
    for (int i = 0; i < std::min(io.Items()->Count(), AllColCount()); ++i)
        SetAllColWidths(i, io.Items()->Items(i)->FWidth);
    CopyColumns(*FColumnCollection, *io.Items());
    // The header row shows the loaded headers.
    RebuildColumnHeaders();
    Invalidate();
}
