#include "PrintServerSession.h"

#include <cups/cups.h>

void ForgetPrintServerSession()
{
  // Both fall back to the environment and the configuration files at the next
  // use; setting the server also closes the kept connection.
  cupsSetServer(nullptr);
  cupsSetUser(nullptr);
}
