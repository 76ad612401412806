#pragma once
// Bookkeeping of the editor windows behind the entry points of app/Editors.h.
class TCustomForm;

// Called by an editor window as it goes, so the next showing makes a new one.
void Forget_Editor(TCustomForm* form);
