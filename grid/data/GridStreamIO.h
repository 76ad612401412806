#pragma once
// The records of the grid stream: small components that each carry one part of a cell (its text, its properties,
// its graphic, the graphic's object) or the grid's size, written and read as component records. One set is made
// for a save or a load and reused for every cell.
//
// Reading sets the properties a record holds and leaves the others; a record of another class, a property the
// component does not have or a value of the wrong type raises EReadError. References that mean nothing outside
// the writing process (a cell's object number and its control) are never written and never restored.
#include "grid/base/CellProperties.h"
#include "grid/base/FilePicture.h"
#include "grid/data/CellGraphic.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/RecordStream.h"

#include <string>

class TGridIORecord : public TComponent {
public:
    using TComponent::TComponent;
    void WriteComponent(TStream& Stream) const;
    void ReadComponent(TStream& Stream);
    virtual std::string IOClassName() const = 0;

protected:
    virtual void WriteProperties(TRecordBuilder& b) const = 0;
    virtual void ReadProperty(const TRecordProperty& p) = 0;
};

class TGridPropIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridPropIO"; }
    int ColCount = 0;
    int RowCount = 0;
    std::string ColWidths;
    std::string RowHeights;
    bool FullGrid = false;
    int ID = 0;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

// Col and Row are 32-bit here, so grids beyond 65,535 rows keep their cells in place.
class TGridCellIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridCellIO"; }
    int Col = 0;
    int Row = 0;
    std::string Cell;
    bool HasProp = false;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridCellPropIO : public TGridIORecord {
public:
    TGridCellPropIO(TComponent* AOwner, TCellPropertiesOwner* Grid);
    std::string IOClassName() const override { return "TGridCellPropIO"; }
    TCellProperties CellProperties;
    bool HasGraphic = false;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridGraphicIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridGraphicIO"; }
    TCellGraphic CellGraphic;
    // The graphic carries a balloon's title and text: a string-list record follows.
    bool Balloon = false;
    // Back to what a record without the optional properties means, before the next read.
    void Reset();

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridBMPIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridBMPIO"; }
    TBitmap Bitmap;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridIconIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridIconIO"; }
    TIcon Icon;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridPicIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridPicIO"; }
    TPicture Picture;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridFilePicIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridFilePicIO"; }
    TFilePicture Picture;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};

class TGridSLIO : public TGridIORecord {
public:
    using TGridIORecord::TGridIORecord;
    std::string IOClassName() const override { return "TGridSLIO"; }
    TStringList Strings;

protected:
    void WriteProperties(TRecordBuilder& b) const override;
    void ReadProperty(const TRecordProperty& p) override;
};
