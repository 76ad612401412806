#pragma once
// The desktop's icons for files and folders, in the sizes of the small and large system icon lists.
#include "platform/graphics/Graphics.h"

#include <memory>
#include <string>

constexpr int SmallShellIconSize = 16;
constexpr int LargeShellIconSize = 32;

// Icon `index` of the standard set, numbered as the Windows shell numbers its own: 0 a file, 1 a document,
// 2 a program, 3 a folder, 4 an open folder, 8 a drive, 15 the computer, 17 the network, 31 the waste
// basket, 34 the desktop. Null for any other number.
std::unique_ptr<TGraphic> ShellIcon(int index, bool large);
// The icon of the file or folder at `path`, or, when nothing exists there, of a file with that name.
// Null for an empty path.
std::unique_ptr<TGraphic> ShellIcon(const std::string& path, bool large);
