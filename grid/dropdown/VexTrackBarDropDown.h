/*
 * Min, Max and Position are stored here. Once the track bar exists, each is written through it and
 * read back, so the track bar's own limits decide the stored value. DoBeforeDropDown loads all
 * five values into the track bar. Keys, horizontal drags over the edit and moves of the track bar
 * all change Position, and a move of the track bar writes the number into the edit.
 */
#pragma once
// A drop-down that edits an integer with a track bar in its popup; the edit shows the position.
#include "grid/dropdown/VexDropDown.h"
#include "platform/ui/ComCtrls.h"

class TVexTrackBarDropDown : public TVexCustomDropDown {
public:
    explicit TVexTrackBarDropDown(TComponent* AOwner);
    std::string ClassName() const override { return "TVexTrackBarDropDown"; }

    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    TTrackBar* TrackBar() const { return FTrackBar; }

    TNotifyEvent OnTrackChange;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DoChange() override;
    void Dispatch(TMessage& message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TrackChange(TObject* Sender);

    // Owned by this component, made in CreateDropDownForm and shown as the popup's control.
    TTrackBar* FTrackBar = nullptr;
    int FMin = 0;
    int FFrequency = 1;
    // Pixels of mouse drag per unit of Position; below 1 a drag does nothing.
    int FPageSize = 2;
    int FMax = 10;
    int FPosition = 0;
    bool FMouseDraging = false;
    // Last x of the drag; each move advances Position by whole units of PageSize from it.
    int FMouseX = 0;
};
