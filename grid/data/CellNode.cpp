/*
 * Implements the node look's glyph setters and its copy from another node look. A glyph is copied
 * into the bitmap the node already owns, or emptied when the source is null. Assign passes every
 * field but the grid pointer through its setter, so only the fields with repainting setters ask
 * the grid to repaint, and only on a change.
 */
#include "grid/data/CellNode.h"

namespace {

// Null empties the glyph to 0 x 0 instead of keeping the old picture; the bitmap object itself
// stays, so pointers from ExpandGlyph or ContractGlyph remain valid.
void AssignGlyph(TBitmap& glyph, const TBitmap* value)
{
    if (value)
        glyph.Assign(value);
    else
        glyph.SetSize(0, 0);
}

}  // namespace

TCellNode::TCellNode(IGridSettingsOwner* AOwner)
    : FGrid(AOwner), FExpandGlyph(std::make_unique<TBitmap>()), FContractGlyph(std::make_unique<TBitmap>())
{
}

TCellNode::~TCellNode() = default;

void TCellNode::SetExpandGlyph(const TBitmap* value) { AssignGlyph(*FExpandGlyph, value); }

void TCellNode::SetContractGlyph(const TBitmap* value) { AssignGlyph(*FContractGlyph, value); }

void TCellNode::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TCellNode*>(source);
    // Skipping self-assignment also keeps a glyph from being copied onto itself.
    if (!other || other == this)
        return;
    SetColor(other->FColor);
    SetExpandOne(other->FExpandOne);
    SetNodeType(other->FNodeType);
    SetNodeColor(other->FNodeColor);
    SetNodeIndent(other->FNodeIndent);
    SetExpandGlyph(other->FExpandGlyph.get());
    SetContractGlyph(other->FContractGlyph.get());
    SetShowTree(other->FShowTree);
    SetShowTreeFull(other->FShowTreeFull);
    SetTreeColor(other->FTreeColor);
}
