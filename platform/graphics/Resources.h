#pragma once
// Binary resources built into the program, found by name (any case) or number: the RCDATA resources a
// Windows program carries in its module. Parts of the program register theirs at start-up.
#include <string>

void RegisterResource(const std::string& name, const std::string& bytes);
void RegisterResource(int id, const std::string& bytes);
// The bytes registered under the name or number; null when there are none. The bytes stay valid until
// the same name or number is registered again.
const std::string* FindResource(const std::string& name);
const std::string* FindResource(int id);
