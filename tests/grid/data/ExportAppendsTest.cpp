// The exports that append to a file read it long before they write it: they write only over the very file they read.
// Another writer's file put at the name meanwhile (or made where there was none) stays as that writer left it, and
// the append fails naming the file.
#include "ExchangeTestSupport.h"

#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "Hooked.h"

#include <filesystem>
#include <functional>

using namespace exchange_test;

namespace {

class ExportAppends : public ExchangeFolder {};

}  // namespace

TEST_F(ExportAppends, AFileChangedSinceItWasReadIsLeftAsTheOtherWriterLeftIt)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&, const std::string&)> append;
        bool makesMissing;  // a missing file is appended to as an empty one
    } appends[] = {
        {"CSV", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToCSV(f, false); }, false},
        {"HTML", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToHTML(f, false, false); }, true},
        {"text", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToASCII(f, false); }, true},
    };
    const std::string changed = "It was changed since it was read.", replaced = "It was replaced while it was saved.";
    const struct {
        const char* name;
        bool existed;
        THook& when;  // the other writer's file takes the name at this moment of the append's write
        const char* verb;
        const std::string& reason;
    } moments[] = {
        {"before the write judged the file", true, TargetJudgedHook, "write", changed},
        {"just before the rename", true, BeforeReplaceHook, "create", replaced},
        {"made where there was none, just before the rename", false, BeforeReplaceHook, "create", replaced},
    };
    auto grid = NewGrid(2, 2);
    grid->SetCells(0, 1, "new");
    for (const auto& a : appends) {
        for (const auto& m : moments) {
            if (!m.existed && !a.makesMissing) continue;
            SCOPED_TRACE(std::string(a.name) + ", " + m.name);
            const std::string file = Path("out.txt");
            std::filesystem::remove(file);
            if (m.existed) WriteFileAtomic(file, "old\r\n");
            bool written = false;
            std::string said = "appended";
            {
                const THooked hook(m.when, [&](const std::string&) {
                    if (written) return;  // the other writer's own moment
                    written = true;
                    WriteFileAtomic(file, "other\r\n");
                });
                try {
                    a.append(*grid, file);
                } catch (const Exception& e) {
                    said = e.Message();
                }
            }
            EXPECT_EQ(said, "Cannot " + std::string(m.verb) + " file \"" + file + "\". " + m.reason);
            EXPECT_EQ(FileBytes(file), "other\r\n");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir), std::filesystem::directory_iterator()),
                      1);
        }
    }
}
