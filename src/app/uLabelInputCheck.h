#pragma once
// The checks of what the operator typed before any label is built: each
// finding names the box it concerns and how firmly it stops the print. The
// main window and the command line ask the same function, so the two cannot
// drift apart.
#include <QString>
#include <QVariant>
#include <vector>

struct TLabelRunInput;

// The boxes a finding concerns.
enum TLabelInputField
{
  lfAwbNumber,
  lfDestination,
  lfTotalPieces,
  lfNumberOfLable,
  lfPozice
};

enum TLabelInputKind
{
  lkError,   // never printed
  lkConfirm, // most often a typing error: the window asks, the command line needs --force
  lkNotice   // may well be right: the window asks, the command line warns and prints
};

struct TLabelInputProblem
{
  TLabelInputField Field;
  TLabelInputKind Kind;
  QString Message;
};

// The 11 digits of an air waybill number typed as "000-0000-0000" (blanks or
// "_" for digits not typed); empty when it does not hold exactly 11 digits.
QString AwbDigits(const QString &AText);
// The check digit the serial (digits 4 to 11) should end with: its first seven
// digits read as a number, modulo 7. AAwbDigits as AwbDigits answers them.
int AwbCheckDigit(const QString &AAwbDigits);

// Every finding about the boxes, errors first, then in the order of the boxes.
// AFourPerSheet: the settings print four labels per sheet (the position box
// counts then). AInput.Boxes.AirLine is the airline caption ("<-->" when the
// prefix is not in the airline list).
std::vector<TLabelInputProblem> CheckLabelInput(const TLabelRunInput &AInput, bool AFourPerSheet);
