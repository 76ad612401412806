#pragma once
// Message boxes and file dialogs. A program under test sets a dialog answerer: every box and dialog then asks it
// instead of showing a window, so nothing waits for a person.
#include "platform/ui/Controls.h"

#include <functional>
#include <string>

// ---- Message box flags and answers, with their Windows values
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
constexpr unsigned MB_YESNOCANCEL = 0x00000003;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_RETRYCANCEL = 0x00000005;
constexpr unsigned MB_ICONHAND = 0x00000010;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x00000040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_DEFBUTTON1 = 0x00000000;
constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
constexpr unsigned MB_APPLMODAL = 0x00000000;
constexpr unsigned MB_SYSTEMMODAL = 0x00001000;
constexpr unsigned MB_TASKMODAL = 0x00002000;
constexpr unsigned MB_SETFOREGROUND = 0x00010000;
constexpr unsigned MB_TOPMOST = 0x00040000;
constexpr unsigned MB_TYPEMASK = 0x0000000F;
constexpr unsigned MB_ICONMASK = 0x000000F0;
constexpr unsigned MB_DEFMASK = 0x00000F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// Shows a message box and answers the button chosen (IDOK...); the close box answers IDCANCEL where there is a
// Cancel button, else the only or the first button.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned flags);

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Shows a message dialog titled after its type and answers the modal result of the button chosen (mrYes...).
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// The same with `defaultButton` (one of `buttons`) as the button Enter presses.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                        TMsgDlgBtn defaultButton);
void ShowMessage(const std::string& text);

// ---- File dialogs
enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3,
    ofShowHelp = 1u << 4,
    ofNoValidate = 1u << 5,
    ofAllowMultiSelect = 1u << 6,
    ofExtensionDifferent = 1u << 7,
    ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10,
    ofShareAware = 1u << 11,
    ofNoReadOnlyReturn = 1u << 12,
    ofNoTestFileCreate = 1u << 13,
    ofNoNetworkButton = 1u << 14,
    ofNoLongNames = 1u << 15,
    ofOldStyleDialog = 1u << 16,
    ofNoDereferenceLinks = 1u << 17,
    ofEnableIncludeNotify = 1u << 18,
    ofEnableSizing = 1u << 19,
    ofDontAddToRecent = 1u << 20,
    ofForceShowHidden = 1u << 21,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;
    std::string ClassName() const override { return "TOpenDialog"; }

    // "Name (*.ext)|*.ext|All files (*.*)|*.*": pairs of a description and patterns separated by ';'.
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& value) { FFilter = value; }
    int FilterIndex() const { return FFilterIndex; }  // 1-based
    void SetFilterIndex(int value) { FFilterIndex = value; }
    // Added to a name typed without an extension; a leading "*." or "." is not part of it.
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& value) { FInitialDir = value; }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    const TStringList& Files() const { return FFiles; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

    // Shows the dialog; true when the user chose a file (FileName and Files hold it).
    virtual bool Execute();

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    bool DoExecute(bool save);
    std::string FFilter;
    int FFilterIndex = 1;
    std::string FDefaultExt;
    std::string FInitialDir;
    std::string FFileName;
    TStringList FFiles;
    std::string FTitle;
    TOpenOptions FOptions = ofHideReadOnly | ofEnableSizing;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
    std::string ClassName() const override { return "TSaveDialog"; }
    bool Execute() override;
};

// The extension DefaultExt stands for, without "*." or ".".
std::string NormalizeDefaultExt(const std::string& defaultExt);
// A name the user typed, completed with the default extension when it has none.
std::string ApplyDefaultExt(const std::string& fileName, const std::string& defaultExt);

// ---- Answering dialogs without a person (tests, scripted runs)
enum TDialogKind { dkMessageBox, dkOpenFile, dkSaveFile, dkPopupMenu };
struct TDialogRequest {
    TDialogKind Kind = dkMessageBox;
    std::string Caption;
    std::string Text;
    unsigned Flags = 0;         // message box: MB_ flags
    unsigned DefaultButton = 0;  // message dialog: the TMsgDlgBtn Enter presses; 0 = the dialog's own choice
    std::string Filter;         // file dialogs
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    unsigned Options = 0;
    TComponent* Component = nullptr;  // the dialog or popup menu
    TPoint Position;                  // popup menu: screen point
};
struct TDialogAnswer {
    int Result = 0;           // message box: IDOK...; file dialogs: non-zero = chosen
    std::string FileName;     // file dialogs
};
using TDialogAnswerer = std::function<TDialogAnswer(const TDialogRequest&)>;
// Installs (or, with an empty function, removes) the answerer; answers the previous one.
TDialogAnswerer SetDialogAnswerer(TDialogAnswerer answerer);
bool HasDialogAnswerer();
// Asks the answerer, if there is one.
bool AskDialogAnswerer(const TDialogRequest& request, TDialogAnswer& answer);
