#pragma once
// Every prepared page of a report's last run, kept in memory or spooled (the
// label program's preview spools its pages), as copies a test can look at
// after the report has moved on; and a report that can keep them in memory.
#include "report/frxReport.h"

#include <vector>

inline std::vector<TfrxPreparedPage> PreparedPagesOf(const TfrxReport &AReport)
{
  std::vector<TfrxPreparedPage> Pages;
  for (int I = 0; I < AReport.PreparedPageCount(); ++I)
    if (const auto Page = AReport.PreparedPage(I))
      Pages.push_back(*Page);
  return Pages;
}

// A report whose preview keeps its pages in memory when asked, whatever the
// label run sets: the pages as they were before spooling.
class TKeepingReport : public TfrxReport
{
public:
  bool KeepPages = false;
  void ShowReport(bool AClearLastReport) override
  {
    if (KeepPages)
      SpoolPreparedPages = false;
    TfrxReport::ShowReport(AClearLastReport);
  }
};
