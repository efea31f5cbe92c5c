#pragma once
// Where the transfer writes its hex dump.

#include <string>

namespace Mendrova {

// "C:\Cmd.txt" on Windows; elsewhere the user's home folder stands in for the root of drive C:.
std::string DumpFilePath();

}  // namespace Mendrova
