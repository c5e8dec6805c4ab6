#pragma once
// Text helpers of the common library.
#include <QString>

// A text to one line: a final NUL dropped ("#nula" in its place), CR LF, LF and
// TAB replaced by the markers "#Enter", "#Str10", "#Tab" (or by a blank when
// AMarkers is false). A lone CR stays.
QString EncodeSingleLine(const QString &AText, bool AMarkers = true);
// The reverse; markers matched in any letter case; "#nula" removed.
QString DecodeSingleLine(const QString &AText);
// Text that holds marker words of its own ("#Tab" typed by a user) would come back
// changed from DecodeSingleLine. This puts "#nula" after every "#" that starts a
// marker word; the markers then no longer match, and the "#nula" is removed last
// by every reader, so the text reads back as itself. Apply before EncodeSingleLine.
QString GuardSingleLineMarkers(const QString &AText);
