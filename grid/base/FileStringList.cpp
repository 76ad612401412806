/*
 * ReadLn steps fp through the lines; WriteLn adds what Write gathered.
 */
#include "grid/base/FileStringList.h"

void TFileStringList::Reset()
{
    fp = 0;
    cache.clear();
}

void TFileStringList::ReadLn(std::string& s)
{
    s = Strings(fp);
    ++fp;
}

void TFileStringList::WriteLn(const std::string& s)
{
    Add(cache + s);
    cache.clear();
}
