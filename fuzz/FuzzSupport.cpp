/*
 * Gives the fuzz targets a scratch folder per process, file writes and reads that abort on
 * failure, and a project folder packed into one input. Fuzz_Dir makes the folder on first use and
 * a static's destructor removes it at normal exit; Write_Project uses Split_Project and
 * Project_File_Names to clear the ten files, then write only those the input names.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <unistd.h>

namespace {

std::string Make_Dir()
{
    // Memory-backed when the machine has it: saving files syncs them, which a disk makes slow.
    const char* tmp = std::getenv("TMPDIR");
    // A non-empty TMPDIR wins; otherwise /dev/shm if writable, else /tmp.
    const char* base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/corvane-fuzz-XXXXXX";
    // mkdtemp fills in the trailing XXXXXX in place, so pattern becomes the created folder's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

// Removed when the process ends normally (libFuzzer ends with exit()).
struct TTempDir {
    std::string Path = Make_Dir();
    ~TTempDir()
    {
        std::error_code ignored;
        // This overload of remove_all does not throw, so a failure cannot escape the destructor.
        std::filesystem::remove_all(Path, ignored);
    }
};

}  // namespace

const std::string& Fuzz_Dir()
{
    static const TTempDir dir;
    return dir.Path;
}

void Put_File(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both abort.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string Input_Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string Fixture_File(const std::string& relative)
{
    std::ifstream in(std::string(CORVANE_FIXTURES) + "/" + relative, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "missing fixture %s\n", relative.c_str());
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const Project_File_Names[Project_File_Count] = {
    "ParGen.xml",  "sdo.xml",    "sdo_server.xml",   "emcydef.xml",             "emcyword.xml",
    "rpdodef.xml", "sdopdo.xml", "Transmit_Pdo.xml", "Transmit_PDO_Define.xml", "NodeGuard.xml"};

std::vector<std::pair<int, std::string>> Split_Project(const std::string& input)
{
    std::map<int, std::string> files;
    size_t start = 0;
    for (;;) {
        const size_t end = input.find("<<<", start);
        const std::string part = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the first character picks the file: "3abc" writes "abc" to emcydef.xml, and a later
        // part for the same digit overwrites the map entry.
        if (!part.empty() && part[0] >= '0' && part[0] <= '9') files[part[0] - '0'] = part.substr(1);
        if (end == std::string::npos) break;
        // Steps past the separator: "1x<<<2y" gives parts "1x" and "2y".
        start = end + 3;
    }
    return {files.begin(), files.end()};
}

void Write_Project(const std::string& dir, const std::string& input)
{
    std::filesystem::create_directories(dir);
    // Removing a missing file is not an error, so files left by the previous input are cleared
    // first.
    for (const char* name : Project_File_Names) std::filesystem::remove(dir + "/" + name);
    for (const auto& [index, text] : Split_Project(input)) Put_File(dir + "/" + Project_File_Names[index], text);
}
