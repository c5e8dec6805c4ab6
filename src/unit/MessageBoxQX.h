#pragma once
// Everyday use of the message dialog: ShowUserDialog with default titles and
// icons by message kind, an optional "&Zpět" button that ends the caller's
// operation silently (EAbort), and a memory of the last button pressed for
// each message text; UserDialog as a positional front end; MessageBoxQX and
// MessageBoxFmtQX with message-box style flags and result codes.
#include "UserDlgQX.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

using StringArray = QStringList;

// Message-box style flags and result codes.
constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_ABORTRETRYIGNORE = 2;
constexpr int MB_YESNOCANCEL = 3;
constexpr int MB_YESNO = 4;
constexpr int MB_RETRYCANCEL = 5;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct TUserDialogParams
{
  QString Text;
  QString Title;
  StringArray Buttons;
  int ButtonDefault = -1;
  int ButtonEscape = -1;
  quint16 ButtonsEnabled = 0xFFFF;
  bool PridatCancel = false;
  StringArray ButtonGlyphs;
  int Icon = 64;
  StringArray Hints;
  TLinkClickEvent LinkClickEvent;
  int Top = 0;
  int Left = 0;
  bool VisibleFadeBackground = true;
  bool VedleSebe = true;
  bool ButtonTabStop = true;
  int FontHeight = 0;
};

void InitUserDialogParams(TUserDialogParams &AParams);

// The remembered answers: key=button lines, for the whole run, never on disk.
class TStorageIndexQX
{
public:
  void Add(const QString &AIndexName, int AIndex);
  // The stored number, -1 when there is none or it is not a number.
  int GetIndex(const QString &AIndexName) const;
  void Clear() { FLines.clear(); }
  QStringList Lines() const;

private:
  QMap<QString, QString> FLines; // sorted by key
};
TStorageIndexQX &StorageIndexQX();

// The key of a message text's remembered answer: SHA-1 of its UTF-16LE bytes as
// 40 upper-case hex digits; empty for texts over 4095 bytes.
QString UserDialogKey(const QString &AText);
// The title a message gets when it has none, by icon value.
QString DefaultUserDialogTitle(int AIcon);

int ShowUserDialog(const TUserDialogParams &AParams);
int UserDialog(const QString &AText, const QString &ATitle, const StringArray &AButtons,
               bool AVisibleFadeBackground = true, const StringArray &AButtonGlyphs = {}, int ALeft = 0,
               int ATop = 0, int AButtonDefault = -1, quint16 AButtonsEnabled = 0xFFFF,
               const TLinkClickEvent &ALinkClickEvent = {}, int AButtonEscape = -1,
               const StringArray &AHints = {}, int AIcon = 64, bool APridatCancel = false);
int MessageBoxQX(const QString &AText, int AFlags = MB_OK, const QString &ATitle = QString(),
                 const TLinkClickEvent &ALinkClickEvent = {});
// Formats with %s, %d, %x, %f, %g and %% (Delphi's Format letters) from AArgs.
int MessageBoxFmtQX(const QString &AFmt, const QVariantList &AArgs, int AFlags = MB_OK,
                    const QString &ATitle = QString());
QString FormatQX(const QString &AFmt, const QVariantList &AArgs);
