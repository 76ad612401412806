#pragma once
// Internal: what the legacy spreadsheet reader (a program of its own, xls_reader/) writes on its standard output
// and the grid reads back. Integers are little-endian; rows and columns 0-based.
//   "CXLS" 0x01                                  signature and version
//   'S' len:u32 bytes[len]                       a sheet name, in order (request "sheets")
//   'N' row:u32 col:u32 value:f64                a number (request "cells")
//   'T' row:u32 col:u32 len:u32 bytes[len]       a text, UTF-8
//   'D' row:u32 col:u32 len:u32 bytes[len]       a date, time or both: "YYYY-MM-DD", "HH:MM:SS",
//                                                "YYYY-MM-DD HH:MM:SS"
//   'Z'                                          the end; nothing follows
// Requests are the program's arguments: "sheets FILE" or "cells FILE INDEX".
#include <cstddef>

namespace office::detail {

constexpr char LegacySignature[] = {'C', 'X', 'L', 'S', 1};
constexpr size_t LegacySignatureSize = sizeof LegacySignature;
constexpr size_t LegacyMaxText = 1 << 20;
constexpr char LegacyReaderName[] = "corvane-xls-reader";

}  // namespace office::detail
