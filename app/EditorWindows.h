#pragma once
// The seam between the main window and the table editor windows: which window each step button opens and
// how they are all re-labelled after a change of language.
#include <array>
#include <functional>

// The table editors the step buttons open, index by step: parameters, SDO client, SDO server, emergency
// frames, emergency registers, receive PDOs, their registers, transmit PDOs, their registers, node guarding.
enum TEditorStep {
    esParGen, esSDOClient, esSDOServer, esEMCYAccess, esEMCYDefine, esPDOReceive, esRPDODefine, esPDOTransmit,
    esTPDODefine, esNodeGuard, esEditorCount
};
struct TEditorWindows {
    std::array<std::function<void()>, esEditorCount> Show{};  // shows one modally; empty: not built
    std::function<void()> Set_Lang;                          // re-labels every editor
};
