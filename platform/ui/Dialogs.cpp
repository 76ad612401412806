// Message boxes and file dialogs over Qt's, or answered by the installed answerer.
#include "platform/ui/Dialogs.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Forms.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

#include <cstdio>

namespace {

// The answerer installed by SetDialogAnswerer; while it is empty, boxes and dialogs go to
// AnswerUnattended and then, failing that, to Qt.
TDialogAnswerer gAnswerer;

// Pairs a Qt standard button with the Windows id it answers as.
struct TButtonInfo {
    QMessageBox::StandardButton Qt;
    int Id;
};

// The buttons a MB_ type shows, in the order they are added to the box; an index into this list is
// what the MB_DEFBUTTONn bits pick. Any type value outside the five listed, MB_OK among them, gets
// the single OK button.
std::vector<TButtonInfo> ButtonsOf(unsigned type)
{
    switch (type) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// Only the icon bits count; MB_ICONERROR, MB_ICONSTOP, MB_ICONWARNING and MB_ICONINFORMATION reach
// the same cases as the values they alias, and any other icon value shows none.
QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Qt filter lines from "Name|patterns|Name|patterns".
QStringList QtFilters(const std::string& filter)
{
    QStringList out;
    const std::vector<std::string> parts = SplitString(filter, '|');
    // Walks the parts two at a time; an odd part at the end, a name without patterns, is dropped.
    // Example: "Text|*.txt;*.log" becomes the single line "Text (*.txt *.log)".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string name = parts[i];
        std::string patterns = StringReplaceAll(parts[i + 1], ";", " ");
        // A name that already shows its patterns in parentheses, written with ';' or with spaces,
        // is kept as it is so they are not shown twice.
        if (Pos("(" + patterns + ")", name) > 0 || Pos("(" + parts[i + 1] + ")", name) > 0) out << ToQString(name);
        else out << ToQString(name + " (" + patterns + ")");
    }
    return out;
}

}  // namespace

TDialogAnswerer SetDialogAnswerer(TDialogAnswerer answerer)
{
    // The old answerer is moved out before the new one goes in, so a caller can put it back later
    // by passing it to SetDialogAnswerer again.
    TDialogAnswerer old = std::move(gAnswerer);
    gAnswerer = std::move(answerer);
    return old;
}

bool HasDialogAnswerer() { return static_cast<bool>(gAnswerer); }

namespace {

// With no screen to show it on (offscreen) and nobody scripted to answer, a dialog must not wait for ever:
// it is written to the error output and takes its default answer.
bool AnswerUnattended(const TDialogRequest& request, TDialogAnswer& answer)
{
    // The application must exist before platformName can report the platform in use.
    EnsureQtApplication();
    if (QGuiApplication::platformName() != "offscreen") return false;
    std::fprintf(stderr, "[unattended dialog] %s: %s\n", request.Caption.c_str(), request.Text.c_str());
    // The empty answer has Result 0, which a file dialog takes as nothing chosen.
    answer = TDialogAnswer{};
    // MessageBox leaves Options at 0 while MessageDlg always puts non-zero button bits there, so
    // Options tells the two kinds of request apart.
    if (request.Kind == dkMessageBox && request.Options == 0) {
        // A message box: its default button, as Enter would choose.
        const std::vector<TButtonInfo> buttons = ButtonsOf(request.Flags & MB_TYPEMASK);
        // The MB_DEFMASK bits shifted by 8 give the button index: MB_DEFBUTTON2 gives 1, and
        // MB_DEFBUTTON3 on a two-button box gives 2, clamped to 1, the last button.
        answer.Result = buttons[std::min<size_t>((request.Flags & MB_DEFMASK) >> 8, buttons.size() - 1)].Id;
    } else if (request.Kind == dkMessageBox) {
        // A message dialog: the answer that changes nothing.
        const unsigned b = request.Options;
        // Cancel is preferred over No and No over OK; a dialog offering none of these answers
        // mrNone.
        answer.Result = (b & mbCancel) ? mrCancel : (b & mbNo) ? mrNo : (b & mbOK) ? mrOk : mrNone;
    }
    return true;
}

}  // namespace

bool AskDialogAnswerer(const TDialogRequest& request, TDialogAnswer& answer)
{
    // Without an answerer, the request is answered unattended only on the offscreen platform;
    // elsewhere false sends the caller on to a real window.
    if (!gAnswerer) return AnswerUnattended(request, answer);
    answer = gAnswerer(request);
    return true;
}

int MessageBox(HWND, const std::string& text, const std::string& caption, unsigned flags)
{
    const std::vector<TButtonInfo> buttons = ButtonsOf(flags & MB_TYPEMASK);
    TDialogRequest request;
    request.Kind = dkMessageBox;
    request.Caption = caption;
    request.Text = text;
    request.Flags = flags;
    TDialogAnswer answer;
    if (AskDialogAnswerer(request, answer)) {
        // An answer is returned only when the box offers that button.
        for (const TButtonInfo& b : buttons)
            if (b.Id == answer.Result) return answer.Result;
        return buttons.front().Id;  // an answer the box does not offer counts as its first button
    }
    EnsureQtApplication();
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text));
    for (const TButtonInfo& b : buttons) box.addButton(b.Qt);
    // The same index rule as in AnswerUnattended, so a shown box and an unattended run default to
    // the same button.
    const size_t def = std::min<size_t>(((flags & MB_DEFMASK) >> 8), buttons.size() - 1);
    box.setDefaultButton(buttons[def].Qt);
    bool hasCancel = false;
    for (const TButtonInfo& b : buttons) hasCancel |= b.Id == IDCANCEL;
    // Escape and the close box answer Cancel where there is one; a box with a single button closes
    // with that button; other boxes get no escape button.
    if (hasCancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1) box.setEscapeButton(buttons.front().Qt);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const TButtonInfo& b : buttons)
        if (clicked == box.button(b.Qt)) return b.Id;
    // When no offered button was clicked, the answer follows the same rule as the escape button.
    return hasCancel ? IDCANCEL : buttons.front().Id;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    // A zero default matches no entry's button, so no button is made default.
    return MessageDlg(text, type, buttons, helpContext, static_cast<TMsgDlgBtn>(0));
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int,
                        TMsgDlgBtn defaultButton)
{
    // captions and icons are indexed by TMsgDlgType, so their order must follow the enum; mtCustom
    // takes the application title instead and its icon value 0 shows no icon.
    static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    static const unsigned icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
    struct TEntry {
        TMsgDlgBtn Button;
        QMessageBox::StandardButton Qt;
        TModalResult Result;
    };
    // Buttons are added to the box in this order, whatever order the caller means; the first entry
    // that is offered is also the fallback answer for the answerer.
    static const TEntry entries[] = {
        {mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo}, {mbOK, QMessageBox::Ok, mrOk},
        {mbCancel, QMessageBox::Cancel, mrCancel}, {mbAbort, QMessageBox::Abort, mrAbort},
        {mbRetry, QMessageBox::Retry, mrRetry}, {mbIgnore, QMessageBox::Ignore, mrIgnore},
        {mbAll, QMessageBox::YesToAll, mrAll}, {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
        {mbYesToAll, QMessageBox::YesToAll, mrYesToAll}, {mbHelp, QMessageBox::Help, mrHelp},
        {mbClose, QMessageBox::Close, mrClose}};
    // An empty button set shows OK, and this also keeps Options non-zero so AnswerUnattended
    // treats the request as a message dialog.
    if (buttons == 0) buttons = mbOK;
    const std::string caption = type == mtCustom ? BoxCaption(Application->Title()) : captions[type];
    TDialogRequest request;
    request.Kind = dkMessageBox;
    request.Caption = caption;
    request.Text = text;
    request.Flags = icons[type];
    request.Options = buttons;
    // A default that is not among the offered buttons becomes 0, the dialog's own choice.
    request.DefaultButton = defaultButton & buttons;
    TDialogAnswer answer;
    if (AskDialogAnswerer(request, answer)) {
        // An offered button's result is returned as it is; any other answer counts as the first
        // offered button in entry order.
        for (const TEntry& e : entries)
            if ((buttons & e.Button) && e.Result == answer.Result) return answer.Result;
        for (const TEntry& e : entries)
            if (buttons & e.Button) return e.Result;
    }
    EnsureQtApplication();
    QMessageBox box(IconOf(icons[type]), ToQString(caption), ToQString(text));
    std::vector<std::pair<QAbstractButton*, TModalResult>> added;
    for (const TEntry& e : entries)
        if (buttons & e.Button) {
            // mbAll is shown as Qt's YesToAll button relabelled "All".
            QAbstractButton* b = box.addButton(e.Button == mbAll ? QMessageBox::YesToAll : e.Qt);
            if (e.Button == mbAll) b->setText("All");
            added.emplace_back(b, e.Result);
            // Only the entry equal to the default button becomes default; with 0 none does.
            if (e.Button == request.DefaultButton) box.setDefaultButton(static_cast<QPushButton*>(b));
        }
    box.exec();
    for (const auto& [b, r] : added)
        if (box.clickedButton() == b) return r;
    // Closing the box without a button answers mrCancel when Cancel is offered, else mrNone.
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

void ShowMessage(const std::string& text)
{
    // Goes through MessageBox, so an answerer sees it as an MB_OK box captioned with the
    // application title.
    MessageBox(nullptr, text, BoxCaption(Application->Title()), MB_OK);
}

// ============================================================================ File dialogs

std::string NormalizeDefaultExt(const std::string& defaultExt)
{
    // Leading stars and dots are stripped: "*.txt", ".txt" and "*..txt" all give "txt", and a
    // value of only stars and dots gives an empty extension.
    std::string ext = defaultExt;
    while (!ext.empty() && (ext.front() == '*' || ext.front() == '.')) ext.erase(ext.begin());
    return ext;
}

std::string ApplyDefaultExt(const std::string& fileName, const std::string& defaultExt)
{
    const std::string ext = NormalizeDefaultExt(defaultExt);
    // An empty name, an empty extension or a name that already has an extension comes back
    // unchanged: "notes" with "*.txt" gives "notes.txt", while "notes.md" stays.
    if (fileName.empty() || ext.empty() || !ExtractFileExt(fileName).empty()) return fileName;
    return fileName + "." + ext;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() { return DoExecute(false); }
bool TSaveDialog::Execute() { return DoExecute(true); }

bool TOpenDialog::DoExecute(bool save)
{
    // OnShow fires before either path, also when an answerer handles the request.
    if (OnShow) OnShow(this);
    TDialogRequest request;
    request.Kind = save ? dkSaveFile : dkOpenFile;
    request.Caption = FTitle;
    request.Filter = FFilter;
    request.DefaultExt = FDefaultExt;
    request.InitialDir = FInitialDir;
    request.FileName = FFileName;
    request.Options = FOptions;
    request.Component = this;
    std::vector<std::string> chosen;
    TDialogAnswer answer;
    if (AskDialogAnswerer(request, answer)) {
        // A zero Result or an empty name is a cancel: chosen stays empty and Execute answers
        // false.
        if (answer.Result != 0 && !answer.FileName.empty()) {
            std::string name = answer.FileName;
            // A name not starting with '/' is taken as relative to InitialDir when one is set.
            if (!name.empty() && name.front() != '/' && !FInitialDir.empty())
                name = IncludeTrailingPathDelimiter(FInitialDir) + name;
            name = ApplyDefaultExt(name, FDefaultExt);
            bool ok = true;
            // Opening with ofFileMustExist rejects a name that does not exist.
            if (!save && (FOptions & ofFileMustExist) && !FileExists(name)) ok = false;
            // The overwrite question goes through MessageBox, so a scripted answerer gets a second
            // request, an MB_YESNO box, and must answer IDYES for the save to go ahead.
            if (save && (FOptions & ofOverwritePrompt) && FileExists(name))
                ok = MessageBox(nullptr, ExtractFileName(name) + " already exists.\nDo you want to replace it?",
                                FTitle.empty() ? "Save As" : FTitle, MB_YESNO | MB_ICONWARNING) == IDYES;
            if (ok) chosen.push_back(name);
        }
    } else {
        EnsureQtApplication();
        QFileDialog dialog(nullptr, ToQString(FTitle));
        // Qt may use the desktop's native dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog, false);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // An open dialog picks several existing files with ofAllowMultiSelect, one existing file
        // with ofFileMustExist, and any name otherwise.
        if (save) dialog.setFileMode(QFileDialog::AnyFile);
        else dialog.setFileMode((FOptions & ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                 : (FOptions & ofFileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
        // Without ofOverwritePrompt, Qt's own overwrite question is turned off.
        if (save && !(FOptions & ofOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QStringList filters = QtFilters(FFilter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // FilterIndex is 1-based; a value outside the list leaves Qt's own choice of filter.
            if (FFilterIndex >= 1 && FFilterIndex <= filters.size()) dialog.selectNameFilter(filters[FFilterIndex - 1]);
        }
        if (!FInitialDir.empty()) dialog.setDirectory(ToQString(FInitialDir));
        if (!FFileName.empty()) dialog.selectFile(ToQString(FFileName));
        const std::string ext = NormalizeDefaultExt(FDefaultExt);
        if (!ext.empty()) dialog.setDefaultSuffix(ToQString(ext));
        if (dialog.exec() == QDialog::Accepted) {
            for (const QString& f : dialog.selectedFiles()) chosen.push_back(FromQString(f));
            const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
            // The filter the user ended on is written back as a 1-based FilterIndex; the answerer
            // path leaves FilterIndex unchanged.
            if (index >= 0) FFilterIndex = index + 1;
        }
    }
    // OnClose fires whether or not a file was chosen.
    if (OnClose) OnClose(this);
    // On a cancel, FileName and Files keep their previous values.
    if (chosen.empty()) return false;
    FFiles.Clear();
    for (const std::string& f : chosen) FFiles.Add(f);
    // With several files chosen, FileName is the first of them.
    FFileName = chosen.front();
    return true;
}
