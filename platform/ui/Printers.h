#pragma once
// The printer: the system's default printer (through CUPS), or a PDF file when an output file name is set.
// A job draws its pages on the printer's canvas between BeginDoc and EndDoc; NewPage starts the next sheet.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/System.h"

#include <memory>
#include <string>

enum TPrinterOrientation { poPortrait, poLandscape };

// Raised when there is no printer to print on, or a job cannot start or is misused.
CORVANE_EXCEPTION(EPrinter, Exception)

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The canvas of the page being printed; its device has the printer's resolution.
    TCanvas* Canvas() const { return FCanvas.get(); }
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value);  // not while printing
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    // A job goes to this PDF file instead of a printer when set. The file appears complete at EndDoc.
    const std::string& OutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const std::string& value);
    // The system's default printer, or "" when there is none.
    std::string PrinterName() const;
    // The printable page in device pixels, and the device's resolution in dots per inch.
    int PageWidth() const;
    int PageHeight() const;
    int Resolution() const { return FResolution; }
    int PageNumber() const { return FPageNumber; }
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }

    // Starts a job on the output file, else on the default printer; raises EPrinter when there is neither, or
    // when the file may not be written (every writer's rules), naming it.
    void BeginDoc();
    void NewPage();
    // A PDF file takes the old one's place only when written whole; else EPrinter names it, the old file kept.
    void EndDoc();
    // Ends the job without printing it; a PDF file being written is not made.
    void Abort();

private:
    struct TImpl;  // the Qt printer and its painter
    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<TCanvas> FCanvas;
    TPrinterOrientation FOrientation = poPortrait;
    std::string FTitle;
    std::string FOutputFileName;
    int FResolution = 600;
    int FPageNumber = 0;
    bool FPrinting = false;
    bool FAborted = false;
};

// The application's printer, made on first use.
TPrinter* Printer();
// The angle the current printer turns landscape pages by: 90 (counter-clockwise), as PDF and CUPS do.
int PrinterLandscapeAngle();
