#pragma once
// The message dialog with link mark-up: a message holding any of the tags
// <link>, <color=…>, <b>, <i>, <u>, <br>, <p> (and their closing forms) is shown
// in a rich-text label whose links report their number, text and parameter.
// Without a handler of its own a clicked link opens a new e-mail (text with
// "@") or the link's address in the desktop's browser.
#include "UserDlg.h"

#include <QLabel>
#include <functional>

using TLinkClickEvent =
    std::function<void(QObject *Sender, int LinkNumber, const QString &LinkText, const QString &LinkParam)>;

// The fourteen tags that make a text mark-up (matched case-insensitively).
const QStringList &LinkMarkupTags();
bool ContainsLinkMarkup(const QString &AText);

// A label that renders link mark-up. Links are numbered from 0 in text order;
// "<link>text</link>" has an empty parameter, "<link=param>" or
// "<link="param">" carries one.
class TLinkLabelQX : public QLabel
{
  Q_OBJECT
public:
  struct TLink
  {
    QString Text;
    QString Param;
  };
  explicit TLinkLabelQX(QWidget *AParent = nullptr);
  // The caption in mark-up; text outside tags is shown as it is.
  QString Caption() const { return FCaption; }
  void SetCaption(const QString &AValue);
  const QList<TLink> &Links() const { return FLinks; }
  // Reports a click on link ANumber as if the user had clicked it.
  void ClickLink(int ANumber);

  // The rich text a mark-up caption is shown as, with its links.
  static QString MarkupToHtml(const QString &AMarkup, QList<TLink> *ALinks);
  // The default action: a new e-mail to a text with "@", else the parameter
  // (or the text when there is none) opened by the desktop. Answers whether
  // the desktop took it.
  static bool LinkClickEvent(QObject *Sender, int LinkNumber, const QString &LinkText,
                             const QString &LinkParam);

  TLinkClickEvent OnLinkClick;

private:
  QString FCaption;
  QList<TLink> FLinks;
};

class TUserDlgQX : public TUserDlg
{
  Q_OBJECT
public:
  explicit TUserDlgQX(QObject *AOwner = nullptr) : TUserDlg(AOwner) {}
  TLinkClickEvent LinkClickEvent;
  // The link label while the dialog is shown with mark-up, else none.
  TLinkLabelQX *LinkLabel() const;

protected:
  QWidget *CreateMessageLabel(QWidget *AParent) override;
  void SetMessageText(const QString &AText) override;
  QString GetMessageText() override;
  void SetupMessageLabel(QWidget *ALabel) override;
  void SizeToMessage(const QStringList &ALines, int AIconHeight) override;

private:
  void LinkClick(QObject *Sender, int LinkNumber, const QString &LinkText, const QString &LinkParam);
};
