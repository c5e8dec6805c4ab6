#pragma once
// Installs the engine's preview and designer windows as the handlers that
// TfrxReport::ShowReport and DesignReport call. The program calls this once at
// start-up; without it those calls raise "not available".
void frxInstallReportWindows();
