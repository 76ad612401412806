#pragma once
// TVexColumnGridIO: the column settings of a TVexColumnGrid as one record of the grid stream's codec, class name
// TVexColumnGridIO, property Items holding one "item" object per column with the item's settings by name.
#include "grid/data/GridStreamIO.h"
#include "grid/view/VexColumnGrid.h"

#include <memory>

class TVexColumnGridIO : public TGridIORecord {
public:
    // The items belong to the grid (fonts and colour start as its own) but never touch it while they are read.
    explicit TVexColumnGridIO(TVexColumnGrid* AOwner);
    ~TVexColumnGridIO() override;
    std::string IOClassName() const override { return "TVexColumnGridIO"; }
    TGridColumnCollection* Items() const { return FItems.get(); }

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    // Raises EReadError for anything that is not a column setting of the right type and range.
    void ReadProperty(const TRecordProperty& p) override;

private:
    static void WriteItem(TRecordBuilder& b, const TGridColumnItem& item);
    void ReadItem(TGridColumnItem& item, const TRecordProperties& properties) const;
    // A popup menu or editor link named in the stream: the grid owner's component of that name, else none.
    TComponent* Reference(const TRecordProperty& p) const;

    TVexColumnGrid* FGrid;
    std::unique_ptr<TGridColumnCollection> FItems;
};
