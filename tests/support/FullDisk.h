#pragma once
// A tiny file system (tmpfs of 64 KB) that a test fills to the last byte, to see
// what a writer does on a full disk. Mounting needs root: Mounted() is false
// (and WhyNot() says why) where it cannot be had, and the test skips.
#include <QString>
#include <QTemporaryDir>

class TFullDisk
{
public:
  TFullDisk();
  ~TFullDisk();
  TFullDisk(const TFullDisk &) = delete;
  TFullDisk &operator=(const TFullDisk &) = delete;

  bool Mounted() const { return FMounted; }
  QString WhyNot() const { return FWhyNot; }
  QString Dir() const { return FDir.path() + QLatin1Char('/'); }
  QString Path(const QString &AName) const { return Dir() + AName; }
  // Fills the file system until not one more byte fits.
  void Fill();

private:
  QTemporaryDir FDir;
  bool FMounted = false;
  QString FWhyNot;
};

// Skips the test when the small file system cannot be mounted.
#define REQUIRE_FULL_DISK(ADisk)                                                                             \
  do {                                                                                                       \
    if (!(ADisk).Mounted())                                                                                  \
      QSKIP(qPrintable(QStringLiteral("no small file system to fill: ") + (ADisk).WhyNot()));                \
  } while (0)
