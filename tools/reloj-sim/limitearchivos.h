#pragma once

#include <QString>

// Many clocks in one process keep many files and sockets open: raises the process's limit of
// open files to at least ANecesarios when the system lets it. False with AError when even
// the most it allows is fewer.
bool AmpliarLimiteArchivos(qint64 ANecesarios, QString& AError);
