// Compile_Project on a project with every table at capacity, and beside it the parsing of the same ten
// files alone: the difference is what the compile itself costs.
#include "model/ModelTestSupport.h"
#include "model/UComon.h"
#include "model/USaveBincc.h"
#include "platform/xml/XmlDoc.h"

#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

namespace {

// The project folder, written once for the whole run and removed at its end.
struct TCapacityFolder {
    TScratchFolder Folder{"model-bench"};
    std::string Path = Folder.Path();
    TCapacityFolder()
    {
        for (const auto& [name, text] : model_test::Capacity_Project_Files())
            model_test::Write_Text_File(Path + "/" + name, text);
    }
};

const std::string& Capacity_Folder()
{
    static const TCapacityFolder folder;
    return folder.Path;
}

void Open_Capacity_Project()
{
    Project_Dir = Capacity_Folder();
    Set_Files();
}

void BM_CompileProject(benchmark::State& state)
{
    Open_Capacity_Project();
    for (auto _ : state) {
        Compile_Project();
        benchmark::DoNotOptimize(Bank_Image.data());
    }
    state.SetBytesProcessed(state.iterations() * Bank_Length);
}
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond);

void BM_ParseProjectFilesOnly(benchmark::State& state)
{
    Open_Capacity_Project();
    const std::string files[] = {File_ParGen, File_SDO_Client, File_SDO_Server, File_EMCY_Def,
                                 File_EMCY_Word, File_RPDO_Def, File_SDO_PDO, File_Transmit_PDO,
                                 File_Transmit_PDO_Define, File_NodeGuard};
    TXmlDocument xml;
    for (auto _ : state)
        for (const std::string& file : files) {
            xml.LoadFromFile(file);
            benchmark::DoNotOptimize(xml.DocumentElement());
        }
}
BENCHMARK(BM_ParseProjectFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
