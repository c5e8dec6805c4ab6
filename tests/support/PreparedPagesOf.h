#pragma once
// Every prepared page of a report's last run, kept in memory or spooled (the
// label program's preview spools its pages), as copies a test can look at
// after the report has moved on.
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
