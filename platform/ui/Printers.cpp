#include "platform/ui/Printers.h"

#include "platform/graphics/Graphics_p.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/ui/QtApplication_p.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

struct TPrinter::TImpl {
    std::unique_ptr<QPrinter> Device;
    QPainter Painter;
    // The PDF file while Qt writes it by name, in the replacement's own folder: nothing at a name beside the
    // target is opened, and the file takes the target's place only once the job is complete.
    std::unique_ptr<TFileReplacement> Output;
};

namespace {

QPageLayout::Orientation ToQOrientation(TPrinterOrientation o)
{
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Whether the PDF file Qt wrote is whole. Qt's writer says nothing of a write that failed (a full disk, the
// file-size limit); a whole file ends with "startxref", the offset of its cross-reference table and "%%EOF", and
// that table stands at that offset.
bool PdfWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    char tail[64] = {}, table[4] = {};
    const off_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    const off_t from = size > off_t{sizeof tail} ? size - off_t{sizeof tail} : 0;
    const ssize_t n = ::pread(fd, tail, sizeof tail, from);
    const std::string end = n > 0 ? std::string(tail, static_cast<size_t>(n)) : std::string();
    const size_t at = end.rfind("startxref");
    const long long offset = at == std::string::npos ? -1 : std::atoll(end.c_str() + at + 9);
    const bool whole = end.find("%%EOF", at == std::string::npos ? 0 : at) != std::string::npos && offset > 0 &&
                       offset < size && ::pread(fd, table, sizeof table, offset) == 4 &&
                       std::string(table, 4) == "xref";
    ::close(fd);
    return whole;
}

}  // namespace

TPrinter::TPrinter() : FImpl(std::make_unique<TImpl>()), FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter()
{
    if (FPrinting) Abort();
}

void TPrinter::SetOrientation(TPrinterOrientation value)
{
    if (FPrinting) throw EPrinter("Cannot change the orientation while printing");
    FOrientation = value;
}

void TPrinter::SetOutputFileName(const std::string& value)
{
    if (FPrinting) throw EPrinter("Cannot change the output file while printing");
    FOutputFileName = value;
}

std::string TPrinter::PrinterName() const
{
    EnsureQtApplication();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? std::string() : info.printerName().toStdString();
}

namespace {

// The page the job will print: A4 unless the printer says otherwise, the whole sheet for a PDF file.
QRect PagePixels(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

}  // namespace

int TPrinter::PageWidth() const
{
    if (FImpl->Device) return PagePixels(*FImpl->Device).width();
    // A4 before a job: 210 mm at the resolution, turned with the orientation.
    const int w = static_cast<int>(210 / 25.4 * FResolution), h = static_cast<int>(297 / 25.4 * FResolution);
    return FOrientation == poLandscape ? h : w;
}

int TPrinter::PageHeight() const
{
    if (FImpl->Device) return PagePixels(*FImpl->Device).height();
    const int w = static_cast<int>(210 / 25.4 * FResolution), h = static_cast<int>(297 / 25.4 * FResolution);
    return FOrientation == poLandscape ? w : h;
}

void TPrinter::BeginDoc()
{
    if (FPrinting) throw EPrinter("Printing in progress");
    EnsureQtApplication();
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->setResolution(FResolution);
    if (!FOutputFileName.empty()) {
        try {
            FImpl->Output = std::make_unique<TFileReplacement>(TFileAt{AT_FDCWD, FOutputFileName, FOutputFileName},
                                                               TFileReplacement::TWriter::ByName);
        } catch (const Exception& e) {
            throw EPrinter(e.Message());
        }
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setOutputFileName(QString::fromStdString(FImpl->Output->Name()));
        device->setFullPage(true);
        device->setPageSize(QPageSize(QPageSize::A4));
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw EPrinter("There is no printer: no default printer is set up, and no output file was given to "
                           "print to a PDF file");
        device->setPrinterName(info.printerName());
        device->setOutputFormat(QPrinter::NativeFormat);
    }
    device->setPageOrientation(ToQOrientation(FOrientation));
    device->setDocName(QString::fromStdString(FTitle));
    device->setCreator(QStringLiteral("corvane"));
    if (!FImpl->Painter.begin(device.get())) {
        FImpl->Output.reset();
        throw EPrinter("The print job could not start on " +
                       (FOutputFileName.empty() ? "printer " + device->printerName().toStdString() : FOutputFileName));
    }
    // Pictures go into the file as they are: lossy compression would blur lines and text drawn in them.
    FImpl->Painter.setRenderHint(QPainter::LosslessImageRendering, true);
    FImpl->Device = std::move(device);
    FResolution = FImpl->Device->resolution();
    CanvasBeginPaint(*FCanvas, &FImpl->Painter);
    CanvasSetResolution(*FCanvas, FResolution, FResolution);
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
}

void TPrinter::NewPage()
{
    if (!FPrinting) throw EPrinter("Printer is not currently printing");
    CanvasEndPaint(*FCanvas);
    FImpl->Device->newPage();
    // Each sheet starts with a fresh device context, as Windows gives one.
    CanvasBeginPaint(*FCanvas, &FImpl->Painter);
    CanvasSetResolution(*FCanvas, FResolution, FResolution);
    ++FPageNumber;
}

void TPrinter::EndDoc()
{
    if (!FPrinting) throw EPrinter("Printer is not currently printing");
    CanvasEndPaint(*FCanvas);
    const bool ended = FImpl->Painter.end();
    FImpl->Device.reset();
    FPrinting = false;
    if (const std::unique_ptr<TFileReplacement> output = std::move(FImpl->Output)) {
        // A PDF Qt could not finish (a full disk) never takes the target's place.
        if (!ended || !PdfWhole(output->Name()))
            throw EPrinter("The PDF file " + FOutputFileName + " could not be written");
        try {
            output->Commit();
        } catch (const Exception& e) {
            throw EPrinter("The PDF file " + FOutputFileName + " could not be written: " + e.Message());
        }
    }
}

void TPrinter::Abort()
{
    if (!FPrinting) return;
    CanvasEndPaint(*FCanvas);
    FImpl->Painter.end();
    FImpl->Device.reset();
    FPrinting = false;
    FAborted = true;
    FImpl->Output.reset();
}

TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}

int PrinterLandscapeAngle() { return 90; }
