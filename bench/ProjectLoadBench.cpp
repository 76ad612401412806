// Load_Project_Document on a file of nearly the size limit holding one element with hundreds of thousands of
// attributes (refused by a scan of the text), beside an ordinary file of the same size (parsed) and smaller floods
// parsed without the scan (the parser compares each attribute with all earlier ones).
#include "model/ProjectXml.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::string Bench_File(const std::string& name, const std::string& text)
{
    static const TScratchFolder folder("load-bench");
    const std::string path = folder.File(name);
    WriteFileAtomic(path, text);
    return path;
}

// One row with attributes until the text is about `bytes` long.
std::string Flood(size_t bytes)
{
    std::string text = "<rpdodef><row";
    for (int i = 0; text.size() < bytes - 32; ++i) text += Format(" a%d=\"1\"", i);
    return text + "/></rpdodef>\r\n";
}

// Rows as the editors write them until the text is about `bytes` long.
std::string Ordinary(size_t bytes)
{
    std::string text = "<sdo>";
    for (int i = 0; text.size() < bytes - 200; ++i)
        text += Format("<row conf=\"%d\" IndexA=\"%d\" SubindexA=\"0\" devIDB=\"5\" IndexB=\"0x2000\" SubindexB=\"%d\" "
                       "nbyteB=\"2\" mnemonico=\"v%d\"/>",
                       i % 256, i, i % 256, i);
    return text + "</sdo>\r\n";
}

constexpr size_t Near_Limit = Project_File_Limit - 1024;

// `text` loaded as a project file once an iteration; every load must be refused.
void Measure_Refusal(benchmark::State& state, const std::string& name, const std::string& text)
{
    const std::string path = Bench_File(name, text);
    TXmlDocument doc;
    for (auto _ : state) {
        try {
            Load_Project_Document(doc, path);
            state.SkipWithError("the flood was loaded");
            break;
        } catch (const EXmlParseError&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    std::filesystem::remove(path);
}

void BM_AttributeFloodRefused(benchmark::State& state) { Measure_Refusal(state, "flood.xml", Flood(Near_Limit)); }
BENCHMARK(BM_AttributeFloodRefused)->Unit(benchmark::kMillisecond);

// The whole text scanned before the refusal: ordinary rows up to the limit, the flood in the last one.
void BM_AttributeFloodAtTheEndRefused(benchmark::State& state)
{
    const std::string flood = Flood(64 * 1024);
    const size_t row = flood.find("<row");
    std::string text = Ordinary(Near_Limit - flood.size());
    text.insert(text.size() - std::string("</sdo>\r\n").size(), flood.substr(row, flood.find("/>") + 2 - row));
    Measure_Refusal(state, "flood-at-end.xml", text);
}
BENCHMARK(BM_AttributeFloodAtTheEndRefused)->Unit(benchmark::kMillisecond);

// An ordinary file of the same size, parsed with the project rules (1: the scan first) and without (0).
void BM_OrdinaryFileParsed(benchmark::State& state)
{
    const std::string text = Ordinary(Near_Limit);
    const std::string path = Bench_File("ordinary.xml", text);
    TXmlDocument doc;
    for (auto _ : state) {
        if (state.range(0))
            Load_Project_Document(doc, path);
        else
            doc.LoadFromFile(path);
        benchmark::DoNotOptimize(doc.DocumentElement());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_OrdinaryFileParsed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the scan spares: the parse of a flood grows with the square of its attributes.
void BM_FloodParsedWithoutTheScan(benchmark::State& state)
{
    const std::string text = Flood(static_cast<size_t>(state.range(0)) * 1024);
    const std::string path = Bench_File("flood-parsed.xml", text);
    TXmlDocument doc;
    for (auto _ : state) {
        doc.LoadFromFile(path, {.MaxBytes = Project_File_Limit});
        benchmark::DoNotOptimize(doc.DocumentElement());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_FloodParsedWithoutTheScan)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
