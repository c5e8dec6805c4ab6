#pragma once
// Where the program keeps its files. A program that can write its own directory
// (a build tree, a portable copy) keeps everything beside the executable. An
// installed program (bin/ with share/parvela/ beside it) or one whose directory
// cannot be written keeps the files of its user in $XDG_CONFIG_HOME/parvela/
// (~/.config/parvela/) and reads the files it ships from share/parvela/.
// Everything rests on GetAppDir, so a test that moves the application directory
// moves these places with it.
#include <QString>

// True when the application directory is the bin/ of an installation: the
// shipped files are in ../share/parvela/ beside it.
bool IsInstalledProgram();
// Where the settings file, the airline list and a template the operator saves are
// read and written, with a trailing separator: the application directory when the
// program keeps its files there, else the user's configuration folder (created
// when missing).
QString GetUserFilesDir();
// Where the files the program ships are read from (label template, the report
// engine's interface texts, a sample airline list): share/parvela/ of an
// installation, else the application directory.
QString GetSharedFilesDir();
// The user's copy of a file when there is one, else the shipped one when there is
// one, else the name the user's copy will have.
QString FindAppFile(const QString &AName);
