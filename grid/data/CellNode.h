/*
 * Node settings are kept as plain fields. The glyph kind, indent and tree-line setters go through
 * SetAndRepaint, which asks the owning grid to repaint only when the value really changes. Color,
 * NodeColor and ExpandOne are stored without any repaint. The two glyph bitmaps are owned by the
 * node and copied into, never replaced.
 */
#pragma once
// How node rows look: glyph kind and colours, indent per level, tree lines. The grid owns one as CellNode.
#include "grid/data/GridSettingsOwner.h"

#include <memory>

enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public TPersistent {
public:
    // AOwner may be null; the setters then only store their values.
    explicit TCellNode(IGridSettingsOwner* AOwner);
    ~TCellNode() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    // Expanding a node contracts the other nodes.
    bool ExpandOne() const { return FExpandOne; }
    void SetExpandOne(bool value) { FExpandOne = value; }
    TNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TNodeType value) { SetAndRepaint(FNodeType, value); }
    TColor NodeColor() const { return FNodeColor; }
    void SetNodeColor(TColor value) { FNodeColor = value; }
    int NodeIndent() const { return FNodeIndent; }  // pixels per node level
    void SetNodeIndent(int value) { SetAndRepaint(FNodeIndent, value); }
    TBitmap* ExpandGlyph() const { return FExpandGlyph.get(); }
    void SetExpandGlyph(const TBitmap* value);
    TBitmap* ContractGlyph() const { return FContractGlyph.get(); }
    void SetContractGlyph(const TBitmap* value);
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool value) { SetAndRepaint(FShowTree, value); }
    bool ShowTreeFull() const { return FShowTreeFull; }
    void SetShowTreeFull(bool value) { SetAndRepaint(FShowTreeFull, value); }
    TColor TreeColor() const { return FTreeColor; }
    void SetTreeColor(TColor value) { SetAndRepaint(FTreeColor, value); }

    // From another node look only; other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    // T must support == and assignment; comparing first keeps a repeated set of the same value
    // from repainting the whole grid.
    template <class T>
    void SetAndRepaint(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (FGrid)
            FGrid->RepaintGrid();
    }
    // Not owned here; it is only checked for null before asking for a repaint.
    IGridSettingsOwner* FGrid;
    TColor FColor = clSilver;
    bool FExpandOne = false;
    TNodeType FNodeType = cnXP;
    TColor FNodeColor = clBlack;
    int FNodeIndent = 12;
    // Created in the constructor and never reset, so the glyph getters return non-null for the
    // object's whole life; an empty glyph is a 0 x 0 bitmap.
    std::unique_ptr<TBitmap> FExpandGlyph;
    std::unique_ptr<TBitmap> FContractGlyph;
    bool FShowTree = true;
    bool FShowTreeFull = true;
    TColor FTreeColor = clGray;
};
