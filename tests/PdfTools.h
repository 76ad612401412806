#pragma once
// Reading the PDF files that print jobs write, with poppler's tools: page count and size, the text of a page,
// and a page as a PNG picture for a person to look at.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace PdfTools {

// What a command writes to its standard output ("" when it cannot run).
inline std::string Run(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The value of a "Name: value" line of pdfinfo.
inline std::string Info(const std::string& path, const std::string& name)
{
    const std::string info = Run("pdfinfo " + Quoted(path));
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) return "";
    size_t from = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(from, info.find('\n', from) - from);
}

inline int PageCount(const std::string& path)
{
    const std::string pages = Info(path, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// "595.276 x 841.89 pts (A4)" and the like.
inline std::string PageSize(const std::string& path) { return Info(path, "Page size"); }

// The text of page `page` (from 1), laid out as on the page.
inline std::string PageText(const std::string& path, int page)
{
    const std::string p = std::to_string(page);
    return Run("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(path) + " -");
}

// Page `page` as `pngBase`.png at `dpi`.
inline bool PageToPng(const std::string& path, int page, const std::string& pngBase, int dpi = 60)
{
    const std::string p = std::to_string(page);
    Run("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " " + Quoted(path) + " " +
        Quoted(pngBase));
    return std::unique_ptr<FILE, int (*)(FILE*)>(fopen((pngBase + ".png").c_str(), "rb"), fclose) != nullptr;
}

}  // namespace PdfTools
