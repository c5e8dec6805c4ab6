#pragma once
// What "parvela --paths" prints: where this copy of the program reads and writes
// each of its files, so that an operator or support can find them.
#include <QString>

// One line per file: what it is, the file it is written to, and the file it is
// read from when that is another one (a shipped copy) or when it does not exist yet.
QString AppPathsText();
