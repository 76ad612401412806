#pragma once
// What the fuzz targets share: a temporary folder of the process, the fixtures the seeds and the
// fixed companion files come from, and a project folder packed into one input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A folder of this process under $TMPDIR (or /dev/shm, or /tmp), removed at exit, so targets running
// side by side never share a file.
const std::string& Fuzz_Dir();

void Put_File(const std::string& path, const std::string& bytes);
std::string Input_Text(const uint8_t* data, size_t size);

// A file of tests/fixtures, by its path below that folder.
std::string Fixture_File(const std::string& relative);

// The ten project files, in the order of the digit that names them in a folder input.
constexpr int Project_File_Count = 10;
extern const char* const Project_File_Names[Project_File_Count];

// A project folder as one input: parts separated by "<<<", each starting with the digit of its
// file; a later part for the same file replaces an earlier one, parts without a digit are ignored.
std::vector<std::pair<int, std::string>> Split_Project(const std::string& input);
// Makes `dir` hold exactly the files of the input.
void Write_Project(const std::string& dir, const std::string& input);
