/*
 * Puts stdout and stderr in binary mode on Windows; elsewhere the function is empty.
 */
#include "common/salidabinaria.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

void SalidaEstandarBinaria()
{
#ifdef Q_OS_WIN
    (void)_setmode(_fileno(stdout), _O_BINARY);
    (void)_setmode(_fileno(stderr), _O_BINARY);
#endif
}
