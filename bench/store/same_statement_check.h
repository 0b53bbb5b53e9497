#pragma once

#include <string>

// Runs dllRuro::AddRuro on a scratch file for a range of generated accounts and
// compares each statement it executes with the raw program's text. Returns an empty
// text when every statement matched, else the first pair that did not.
std::string firstAddRuroStatementMismatch(int accounts);
