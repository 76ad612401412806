#pragma once
// Forms, the application object with its event loop, and the screen.
#include "platform/ui/Controls.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

enum TBorderIcon : unsigned { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2, biHelp = 1u << 3 };
using TBorderIcons = unsigned;
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window. Width and Height include the frame; the client area is the window's inside.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    std::string ClassName() const override { return "TCustomForm"; }
    // Runs OnCreate; TApplication::CreateForm calls it once the form is built.
    virtual void AfterConstruction();

    // ---- Showing and closing
    void Show();
    void Hide();
    void Close();
    // Shows the form modal and runs a message loop until ModalResult becomes non-zero; answers it.
    virtual TModalResult ShowModal();
    void Release();  // frees the form once the current message has been handled
    virtual bool CloseQuery();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool Modal() const { return FModalLevel > 0; }
    bool Active() const { return FActive; }

    // ---- Focus
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    // Called when `control` got the keyboard focus: exit and enter events, the focus-changed broadcast.
    bool SetFocusedControl(TWinControl* control);
    void DefocusControl(TWinControl* control, bool removing);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }

    // ---- Window look
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool value);
    int AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(int value);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }

    TRect ClientRect() const override;
    void SetClientSize(int width, int height) override;
    TPoint ClientOrigin() const override;
    bool Showing() const override;
    void SetVisible(bool value) override;
    TCanvas* Canvas();

    // ---- Events
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Frame sizes of a border style: left, top (with the caption), right and bottom.
    static TRect FrameOf(TFormBorderStyle style);

protected:
    void CreateWnd() override;
    void PlaceWindow() override;
    void PaintWindow(HDC dc) override;
    virtual void Paint();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void CMDialogKey(TMessage& m);
    void CMTextChanged(TMessage& m);
    void WMActivate(TMessage& m);
    void CMActivate(TMessage& m);
    void CMDeactivate(TMessage& m);
    void WMClose(TMessage& m);
    void UpdateWindowFlags();
    void PlaceOnShow();

    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    int FModalLevel = 0;
    bool FActive = false;
    bool FKeyPreview = false;
    bool FShown = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition FPosition = poDefaultPosOnly;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    bool FAlphaBlend = false;
    int FAlphaBlendValue = 255;
    bool FScaled = true;
    std::unique_ptr<TCanvas> FCanvas;
    struct TSurface;
    std::unique_ptr<TSurface> FSurface;
    bool FCreated = false;
    bool FDestroyed = false;

private:
    friend class TApplication;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    std::string ClassName() const override { return "TForm"; }
};

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// The program: its forms, the event loop and the default handling of errors nobody caught.
class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    void Initialize();
    // Builds a form owned by the application; the first one becomes the main form.
    template <typename T>
    void CreateForm(T*& reference)
    {
        T* form = new T(this);
        reference = form;
        if (!FMainForm) FMainForm = form;
        form->AfterConstruction();
    }
    // Shows the main form and handles messages until the main form closes or Terminate is called.
    void Run();
    // Handles every message waiting now, timers and calls from other threads included. May be nested.
    void ProcessMessages();
    // Waits for the next message and handles it.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* form) { FMainForm = form; }

    // Reports the exception being handled (call it inside a catch block): OnException, or the error box.
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    std::string ExeName() const;
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    int HintPause() const { return FHintPause; }
    void SetHintPause(int value) { FHintPause = value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int value) { FHintHidePause = value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    // Shows the hint of the control under `CursorPos` (screen) now, as the hover pause would (HintWindow.h).
    void ActivateHint(TPoint CursorPos);
    // Hides the hint; the next one waits for the hover pause again.
    void CancelHint();
    void BringToFront();
    int ModalLevel() const { return FModalLevel; }

    TExceptionEvent OnException;
    TIdleEvent OnIdle;

private:
    friend class TCustomForm;
    void Idle();
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
    std::string FTitle;
    bool FShowHint = true;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    int FModalLevel = 0;
    int FHandlingException = 0;
};

// The desktop the program runs on: its size, the active form and control, the global cursor.
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    std::string ClassName() const override { return "TScreen"; }

    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    TRect MonitorWorkArea(TPoint p) const;  // work area of the monitor nearest to `p`
    int PixelsPerInch() const { return ScreenPixelsPerInch; }
    TCustomForm* ActiveForm() const;
    TCustomForm* ActiveCustomForm() const { return ActiveForm(); }
    TWinControl* ActiveControl() const;
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const;
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // The cursor shown for a cursor number: the crXxx shapes stand for themselves until replaced; a program
    // registers its own cursors under numbers of its choice.
    HCURSOR Cursors(int index) const;
    void SetCursors(int index, HCURSOR value);
    const TStringList& Fonts() const;
    TPoint CursorPos() const;

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> FForms;
    TCursor FCursor = crDefault;
    mutable std::unique_ptr<TStringList> FFonts;
};

extern TApplication* Application;
extern TScreen* Screen;

// The caption of a box an application shows: its title, else the program's file name.
std::string BoxCaption(const std::string& title);
// Raised when the first window is needed and there is no display to open it on; a program's entry point reports
// it and ends.
CORVANE_EXCEPTION(ENoDisplay, Exception)

// Mouse pointer position in screen coordinates.
TPoint Mouse_CursorPos();
bool GetCursorPos(TPoint& p);
