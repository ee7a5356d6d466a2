#pragma once

#include <QStringList>

// One run of quil-cli with the arguments that follow the program's name: reads them, runs
// the command and tells every failure on stderr. Returns the exit code. The application
// object and the seam are the caller's.
int EjecutarQuilCli(const QStringList& AArgumentos);
