#pragma once
// The editors the big grid opens outside its cells' in-place editing: TGridTransEdit and TGridTransCombo over a
// fixed cell (they validate with OnCellValidate and write the cell themselves when left), TControlEdit and
// TControlCombo over a form control of a cell's mark-up (the grid writes their value into the control's VALUE when
// they are left). Made on first use, owned by the grid and parented to it.
#include "grid/base/ZodCombo.h"
#include "platform/ui/StdCtrls.h"

class TZozIvorovOdor;

// A fixed cell's editor over the platform's edit or combo box.
template <class TBase>
class TFixedCellEditor : public TBase {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TFixedCellEditor(TComponent* AOwner);
    // Validates and writes the fixed cell; false keeps the editor open and focused on its cell.
    bool StopEdit();

protected:
    void DoExit() override;
    void KeyPress(char32_t& Key) override;

private:
    friend class TZozIvorovOdor;
    int FRow = -1, FCol = -1;  // the fixed cell, real column
    TZozIvorovOdor* FGrid;
};

class TGridTransEdit : public TFixedCellEditor<TCustomEdit> {
public:
    using TFixedCellEditor::TFixedCellEditor;
    std::string ClassName() const override { return "TGridTransEdit"; }
};

class TGridTransCombo : public TFixedCellEditor<TCustomComboBox> {
public:
    using TFixedCellEditor::TFixedCellEditor;
    std::string ClassName() const override { return "TGridTransCombo"; }
};

// Return and Tab leave the control: the value goes into the mark-up, Tab moves on.
class TControlEdit : public TMaskEdit {
public:
    explicit TControlEdit(TComponent* AOwner) : TMaskEdit(AOwner) {}
    std::string ClassName() const override { return "TControlEdit"; }

protected:
    void Dispatch(TMessage& message) override;
    void KeyPress(char32_t& Key) override;

private:
    static void NextFormControl(TZozIvorovOdor* grid);
};

class TControlCombo : public TZodComboBox {
public:
    explicit TControlCombo(TComponent* AOwner) : TZodComboBox(AOwner) {}
    std::string ClassName() const override { return "TControlCombo"; }

protected:
    void Dispatch(TMessage& message) override;
    void KeyPress(char32_t& Key) override;

private:
    static void NextFormControl(TZozIvorovOdor* grid);
};
