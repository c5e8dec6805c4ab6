#pragma once
// A print job's document while it is being made: a file without a name in the
// user's temporary folder, so that a long run never holds its document in
// memory and a run that ends early (an error, a crash) leaves nothing behind.
// It is written first, then rewound and read once to the print server.
#include <QTemporaryFile>

class TSpoolFile : public QTemporaryFile
{
public:
  // Opens a new, empty spool file for writing and reading. Raises EInOutError
  // naming the folder when none can be made there.
  TSpoolFile();
  // Ends the writing and goes back to the start for reading. Raises
  // EInOutError when anything written did not reach the file (a full disk):
  // a document with a part missing must never print.
  void Rewind();
};
