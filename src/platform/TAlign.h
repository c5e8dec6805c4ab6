#pragma once
// Where a control is placed in its parent: alNone keeps its own bounds, the
// others dock it to an edge or fill the parent.
enum TAlign
{
  alNone,
  alTop,
  alBottom,
  alLeft,
  alRight,
  alClient
};
