#pragma once
// The program's pictures (emblem, print glyph) live in a resource file of the
// application library; a static library's resources must be registered once
// before the first use.
void InitParvelaResources();
