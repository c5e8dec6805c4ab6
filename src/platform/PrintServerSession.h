#pragma once
// libcups keeps, per thread, the print server it talks to (read once from
// CUPS_SERVER or client.conf), the user name and an open connection. A process
// that runs many prints one after another forgets them between prints, so that
// each print looks the server up and connects as a new process would.
void ForgetPrintServerSession();
