// The Qt application of the layer, the wake-up that lets other threads reach the window thread, and the handler
// every Qt callback hands its exceptions to.
#include "platform/ui/QtApplication_p.h"


#include "platform/graphics/Graphics_p.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Accessibility_p.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Messages_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <clocale>
#include <cstdlib>

namespace {

const QEvent::Type WakeEvent = static_cast<QEvent::Type>(QEvent::User + 17);

// Lives on the window thread; other threads wake it with an event, which Qt queues thread-safely.
class TWakeReceiver : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WakeEvent) return QObject::event(e);
        DeliverPostedMessages();
        GuardedCall([] { CheckSynchronize(); });
        return true;
    }
};

std::atomic<TWakeReceiver*> gWakeReceiver{nullptr};

void WakeImpl()
{
    if (TWakeReceiver* r = gWakeReceiver.load()) QCoreApplication::postEvent(r, new QEvent(WakeEvent));
}

// Graphics may need an application object before any window exists (fonts): it must be ours, a
// QApplication, or no window could be made later.
const bool gFactoryRegistered = (SetApplicationFactory(&EnsureQtApplication), true);

}  // namespace

void EnsureQtApplication()
{
    if (!QApplication::instance()) {
        // Without a display Qt would abort with a core dump; say what is missing instead.
        const auto unset = [](const char* name) {
            const char* v = std::getenv(name);
            return !v || !*v;
        };
        if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
            throw ENoDisplay(ExtractFileName(ProgramFileName()) +
                             ": no display to open a window on (DISPLAY is not set).");
        static int argc = 1;
        static std::string name = ExtractFileName(ProgramFileName());
        static char* argv[] = {name.data(), nullptr};
        new QApplication(argc, argv);  // lives for the whole run
        // Qt gave the C library the user's locale: its number conversions keep the point the platform's float
        // routines read and write (the user's separators come from FormatSettings).
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setQuitOnLastWindowClosed(false);
        ApplyClassicLook();
        InstallControlAccessibility();
    }
    if (!gWakeReceiver.load()) {
        gWakeReceiver = new TWakeReceiver;
        SetMainThreadWakeup(WakeImpl);
        WakeImpl();  // anything queued before the loop existed
    }
}

void WakeWindowThread() { WakeImpl(); }

void HandleLayerException()
{
    if (Application) Application->HandleException(nullptr);
}
