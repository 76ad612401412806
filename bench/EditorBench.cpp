// The SDO client editor on a full table of 1,500 rows. "ms_open": from the window's creation to its first complete
// paint, the file loaded into the grid. "ratio": opening plus OK (check and save) over libxml2 alone reading and
// writing the same file, both measured in the same run.
#include "app/TableEditors.h"
#include "app/data/LangTexts.h"
#include "model/UComon.h"
#include "platform/ui/TestHarness.h"

#include "ScratchFolder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <ratio>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A project folder whose sdo.xml fills every row with a row that passes the checks.
std::string FullProject()
{
    static const TScratchFolder folder("editor-bench");
    const std::filesystem::path dir = folder.Path();
    std::string xml = "<sdo>";
    for (int r = 0; r < 1500; ++r)
        xml += "<row conf=\"113\" IndexA=\"" + std::to_string(r) + "\" SubindexA=\"0\" devIDB=\"5\" IndexB=\"0x2000\" "
               "SubindexB=\"1\" nbyteB=\"2\" mnemonico=\"Register " + std::to_string(r) + "\"/>";
    xml += "</sdo>\r\n<!--SW_VERSION = 1.003-->\r\n";
    std::ofstream(dir / "sdo.xml", std::ios::binary | std::ios::trunc) << xml;
    return dir.string();
}

void BM_SdoClientEditorFullTable(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    Lang_Texts.Set_English_Texts();
    Project_Dir = FullProject();
    Set_Files();
    const std::string copy = Project_Dir + "/libxml2.xml";
    double openMs = 0, okMs = 0, xmlMs = 0;
    long runs = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        auto* form = new TFSDOClient(nullptr);
        TestHarness::ShowAndActivate(form);
        form->Repaint();
        const Clock::time_point t1 = Clock::now();
        form->Btn_OKClick(form);
        const Clock::time_point t2 = Clock::now();
        if (form->ModalResult() != mrOk) state.SkipWithError("OK did not save");
        delete form;
        TestHarness::ProcessEvents();

        const Clock::time_point t3 = Clock::now();
        xmlDocPtr doc = xmlReadFile(File_SDO_Client.c_str(), nullptr, XML_PARSE_NOBLANKS);
        xmlSaveFile(copy.c_str(), doc);
        xmlFreeDoc(doc);
        const Clock::time_point t4 = Clock::now();

        openMs += Ms(t0, t1);
        okMs += Ms(t1, t2);
        xmlMs += Ms(t3, t4);
        ++runs;
    }
    state.counters["ms_open"] = openMs / static_cast<double>(runs);
    state.counters["ms_ok"] = okMs / static_cast<double>(runs);
    state.counters["ms_libxml2"] = xmlMs / static_cast<double>(runs);
    state.counters["ratio"] = (openMs + okMs) / xmlMs;
}
BENCHMARK(BM_SdoClientEditorFullTable)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
